/// A 2-D single-precision vector in world cells (x right, y down).
#ifndef VL_VECTOR_H
#define VL_VECTOR_H

namespace vl
{

class Vector
{
public:
    /// The zero vector.
    Vector();
    Vector(float init_x, float init_y);

    /// The coordinates, in cells.
    float getX() const;
    float getY() const;
    void setX(float new_x);
    void setY(float new_y);
    void setXY(float new_x, float new_y);

    /// The length, sqrt(x * x + y * y).
    float getMagnitude() const;

    /// Divides by the magnitude; a zero vector stays zero.
    void normalize();

    /// Multiplies both coordinates by s.
    void scale(float s);

    /// Sum and difference by coordinates; == compares both coordinates exactly.
    Vector operator+(const Vector& other) const;
    Vector operator-(const Vector& other) const;
    Vector& operator+=(const Vector& other);
    bool operator==(const Vector& other) const;
    bool operator!=(const Vector& other) const;

private:
    float x;
    float y;
};

} // namespace vl

#endif
