/// Vector length and normalisation.
#include "Vector.h"

#include <cmath>

namespace vl
{

// Measures a vector and scales it to length one; the length > 0 test keeps normalize from dividing
// by zero.
float Vector::getMagnitude() const
{
    const float sum = x * x + y * y;
    return static_cast<float>(std::sqrt(static_cast<double>(sum)));
}

void Vector::normalize()
{
    const float length = getMagnitude();
    if (length > 0)
    {
        x = x / length;
        y = y / length;
    }
}

} // namespace vl
