/// Path points and index.
#include "Path.h"

namespace vl
{

// Steps an index through a list of points, an index equal to the count meaning finished; setPoints
// leaves the index alone, so a shorter new list can put it past the end.
Path::Path()
    : points()
    , index(0)
{
}

int Path::getIndex() const
{
    return index;
}

int Path::setIndex(int new_index)
{
    // With 3 points, 0 to 2 pass; 3, the finished state, is reached through next().
    if (new_index < 0 || new_index >= getCount())
    {
        return -1;
    }
    index = new_index;
    return 0;
}

Vector Path::getCurrent() const
{
    if (index < 0 || index >= getCount())
    {
        return Vector();
    }
    return points[index];
}

bool Path::isAtEnd() const
{
    return index >= getCount();
}

void Path::next()
{
    if (index < getCount())
    {
        index++;
    }
}

void Path::setPoints(const std::vector<Vector>& new_points)
{
    points = new_points;
}

const std::vector<Vector>& Path::getPoints() const
{
    return points;
}

int Path::getCount() const
{
    return static_cast<int>(points.size());
}

} // namespace vl
