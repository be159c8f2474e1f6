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
    Path();

    int getIndex() const;

    /// Sets the index if it names a point; -1 and no change otherwise.
    int setIndex(int new_index);

    /// The point at the index, or (0,0) when the index names none.
    Vector getCurrent() const;

    bool isAtEnd() const;

    /// Advances the index, never past the number of points.
    Path next();

    /// Replaces the points and keeps the index.
    void setPoints(const std::vector<Vector>& new_points);
    const std::vector<Vector>& getPoints() const;
    int getCount() const;

private:
    std::vector<Vector> points;
    int index;
};

} // namespace vl

#endif
