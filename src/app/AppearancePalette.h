#pragma once

// Switches the application between its light and dark looks: the palette of every widget and
// the named colours follow.
namespace AppearancePalette {

enum class Look { Light, Dark };

void apply(Look look);

} // namespace AppearancePalette
