/// A 2-D single-precision vector in world cells (x right, y down).
#ifndef VL_VECTOR_H
#define VL_VECTOR_H

namespace vl
{

// The small operations are defined here so that collision loops inline them.
class Vector
{
public:
    /// The zero vector.
    Vector()
        : x(0)
        , y(0)
    {
    }

    Vector(float init_x, float init_y)
        : x(init_x)
        , y(init_y)
    {
    }

    /// The coordinates, in cells.
    float getX() const { return x; }
    float getY() const { return y; }
    void setX(float new_x) { x = new_x; }
    void setY(float new_y) { y = new_y; }

    void setXY(float new_x, float new_y)
    {
        x = new_x;
        y = new_y;
    }

    /// The length, sqrt(x * x + y * y).
    float getMagnitude() const;

    /// Divides by the magnitude; a zero vector stays zero.
    void normalize();

    /// Multiplies both coordinates by s.
    void scale(float s)
    {
        x = x * s;
        y = y * s;
    }

    /// Sum and difference by coordinates; == compares both coordinates exactly.
    Vector operator+(const Vector& other) const { return Vector(x + other.x, y + other.y); }
    Vector operator-(const Vector& other) const { return Vector(x - other.x, y - other.y); }

    Vector& operator+=(const Vector& other)
    {
        x = x + other.x;
        y = y + other.y;
        return *this;
    }

    bool operator==(const Vector& other) const { return x == other.x && y == other.y; }
    bool operator!=(const Vector& other) const { return !(*this == other); }

private:
    float x;
    float y;
};

} // namespace vl

#endif
