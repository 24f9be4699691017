#pragma once

// A range along one axis of a plot space, in data units: [location, location + length].
struct PlotRange
{
    double location = 0;
    double length = 0;

    double end() const { return location + length; }
    double middle() const { return location + length / 2; }
    // The same range scaled by `factor` about its middle.
    PlotRange expandedBy(double factor) const
    {
        const double newLength = length * factor;
        return {middle() - newLength / 2, newLength};
    }
    bool contains(double value) const
    {
        const double low = length < 0 ? end() : location;
        const double high = length < 0 ? location : end();
        return value >= low && value <= high;
    }
    bool operator==(const PlotRange &) const = default;
};
