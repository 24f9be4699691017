#pragma once

// The change of one point of a value series against the point before it: differences of the
// value, assets and liabilities, and each as a percentage of this point's own amount.
struct ChangesItem
{
    double valueKS = 0;
    double valueA = 0;
    double valueL = 0;
    double pKS = 0;
    double pA = 0;
    double pL = 0;
    bool operator==(const ChangesItem &) const = default;
};
