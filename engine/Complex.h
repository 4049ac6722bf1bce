#pragma once

namespace adatta {

// (a + jb)(c + jd): re = c*a - d*b, im = d*a + c*b.
void ComplexMul(double a, double b, double c, double d, double& re, double& im);

// (a + jb)/(c + jd): re = (c*a + d*b)/(c^2 + d^2), im = (c*b - d*a)/(c^2 + d^2).
void ComplexDiv(double a, double b, double c, double d, double& re, double& im);

}  // namespace adatta
