/// A 2-D single-precision vector in world cells (x right, y down).
#ifndef VL_VECTOR_H
#define VL_VECTOR_H

namespace vl
{

class Vector
{
public:
    Vector();
    Vector(float init_x, float init_y);

    float getX() const;
    float getY() const;
    void setX(float new_x);
    void setY(float new_y);
    void setXY(float new_x, float new_y);

    float getMagnitude() const;

    /// Divides by the magnitude; a zero vector stays zero.
    void normalize();

    void scale(float s);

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
