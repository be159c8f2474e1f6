/// A sequence of world cells with the index of the next one to go to.
#ifndef VL_PATH_H
#define VL_PATH_H

#include "Vector.h"

#include <vector>

namespace vl
{

class Path
{
public:
    /// No points, index 0.
    Path();

    /// The index of the current point.
    int getIndex() const;

    /// Sets the index if it names a point; -1 and no change otherwise.
    int setIndex(int new_index);

    /// The point at the index, or (0,0) when the index names none.
    Vector getCurrent() const;

    /// True once the index is past the last point (always for an empty path).
    bool isAtEnd() const;

    /// Advances the index, never past the number of points. Returns nothing: a copy of the
    /// path for every step would make walking a path quadratic.
    void next();

    /// Replaces the points and keeps the index.
    void setPoints(const std::vector<Vector>& new_points);

    /// The points in order, and how many there are.
    const std::vector<Vector>& getPoints() const;
    int getCount() const;

private:
    std::vector<Vector> points;
    int index;
};

} // namespace vl

#endif
