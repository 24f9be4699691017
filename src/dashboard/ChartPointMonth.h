#pragma once

// The month whose monthly value record the point popover's info button asks for.
struct ChartPointMonth
{
    int year = 0;
    int month = 0;
};
