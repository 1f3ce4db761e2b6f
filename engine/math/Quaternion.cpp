/*
 * Builds, converts and blends rotations held as float quaternions. The conversions and blends
 * widen their inputs to double, work on the private helper types and round back once in ToF, while
 * Angle, Inverse and Normalize stay in float. The helpers fall back to the identity when there is
 * no length to divide by. Slerp and Lerp clamp t and defer to their unclamped forms, and
 * RotateTowards turns an angle limit into a t for SlerpUnclamped.
 */
#include "engine/math/Quaternion.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ostream>

namespace engine {
namespace {

// Intermediate results in double so the single rounding at the end keeps float results as
// close as the inputs allow (eulerAngles near 90 degrees of pitch is badly conditioned).
struct DQuat {
  double x, y, z, w;
};

constexpr double kDeg2Rad = 3.14159265358979323846 / 180.0;
constexpr double kRad2Deg = 180.0 / 3.14159265358979323846;

DQuat ToD(const Quaternion& q) { return {q.x, q.y, q.z, q.w}; }

Quaternion ToF(const DQuat& q) {
  return {static_cast<float>(q.x), static_cast<float>(q.y), static_cast<float>(q.z), static_cast<float>(q.w)};
}

// The right-hand factor acts first on a vector, which is what fixes the axis order in Euler.
DQuat Mul(const DQuat& a, const DQuat& b) {
  return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
          a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

double DDot(const DQuat& a, const DQuat& b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }

DQuat NormalizeOrIdentity(const DQuat& q) {
  double n = std::sqrt(DDot(q, q));
  // Written as !(n > 0) so that NaN is caught as well as zero. A default-constructed Quaternion is
  // all zeros and becomes the identity here.
  if (!(n > 0.0) || !std::isfinite(n)) return {0.0, 0.0, 0.0, 1.0};
  return {q.x / n, q.y / n, q.z / n, q.w / n};
}

struct DVec {
  double x, y, z;
};

DVec Cross(const DVec& a, const DVec& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
double Dot(const DVec& a, const DVec& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
double Length(const DVec& a) { return std::sqrt(Dot(a, a)); }
DVec Scaled(const DVec& a, double s) { return {a.x * s, a.y * s, a.z * s}; }

// Rotation matrix with columns r (x axis), u (y axis), f (z axis) to a unit quaternion.
DQuat FromBasis(const DVec& r, const DVec& u, const DVec& f) {
  const double m00 = r.x, m01 = u.x, m02 = f.x;
  const double m10 = r.y, m11 = u.y, m12 = f.y;
  const double m20 = r.z, m21 = u.z, m22 = f.z;
  const double trace = m00 + m11 + m22;
  DQuat q;
  // Each branch divides by s, four times the component it recovers from the diagonal, so the
  // branches pick a component that is not near zero. For a quarter turn about y the trace is 1, s
  // is 2.828, y = (1 - -1) / 2.828 = 0.7071 and w = 0.7071.
  if (trace > 0.0) {
    double s = std::sqrt(trace + 1.0) * 2.0;
    q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25 * s};
  } else if (m00 > m11 && m00 > m22) {
    double s = std::sqrt(1.0 + m00 - m11 - m22) * 2.0;
    q = {0.25 * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
  } else if (m11 > m22) {
    double s = std::sqrt(1.0 + m11 - m00 - m22) * 2.0;
    q = {(m01 + m10) / s, 0.25 * s, (m12 + m21) / s, (m02 - m20) / s};
  } else {
    double s = std::sqrt(1.0 + m22 - m00 - m11) * 2.0;
    q = {(m02 + m20) / s, (m12 + m21) / s, 0.25 * s, (m10 - m01) / s};
  }
  return NormalizeOrIdentity(q);
}

DQuat DFromTo(DVec a, DVec b) {
  double la = Length(a), lb = Length(b);
  if (!(la > 0.0) || !(lb > 0.0)) return {0.0, 0.0, 0.0, 1.0};
  a = Scaled(a, 1.0 / la);
  b = Scaled(b, 1.0 / lb);
  double d = Dot(a, b);
  // Dot is the cosine of the angle between the unit vectors. Both ends are handled apart because
  // the cross product vanishes there and gives no usable axis.
  if (d >= 1.0 - 1e-12) return {0.0, 0.0, 0.0, 1.0};
  if (d <= -1.0 + 1e-12) {
    // Opposite directions: half a turn about any axis perpendicular to `a`.
    DVec axis = Cross(a, {1.0, 0.0, 0.0});
    // When a lies along x its cross product with x is zero, so y serves as the second choice.
    if (Length(axis) < 1e-6) axis = Cross(a, {0.0, 1.0, 0.0});
    axis = Scaled(axis, 1.0 / Length(axis));
    return {axis.x, axis.y, axis.z, 0.0};
  }
  DVec c = Cross(a, b);
  // With unit inputs c has length sin(angle) and 1 + d is 1 + cos(angle); normalising that pair
  // yields the half-angle sine and cosine without trigonometry. From x to y this is (0, 0, 1, 1),
  // which becomes (0, 0, 0.7071, 0.7071), a quarter turn about z.
  return NormalizeOrIdentity({c.x, c.y, c.z, 1.0 + d});
}

double WrapDegrees(double deg) {
  // fmod keeps the sign of its input, so -90 stays -90 and needs the extra turn to become 270.
  deg = std::fmod(deg, 360.0);
  if (deg < 0.0) deg += 360.0;
  if (deg == 0.0) deg = 0.0;  // no negative zero
  return deg;
}

float WrapDegreesF(double deg) {
  float f = static_cast<float>(WrapDegrees(deg));
  return f >= 360.0f ? 0.0f : f;  // a value just below 360 can round up to it
}

}  // namespace

Quaternion Quaternion::Euler(float xDeg, float yDeg, float zDeg) {
  // A quaternion stores the sine and cosine of half the angle, hence the 0.5: 90 degrees gives
  // sin(45) = 0.7071.
  const double hx = xDeg * kDeg2Rad * 0.5, hy = yDeg * kDeg2Rad * 0.5, hz = zDeg * kDeg2Rad * 0.5;
  const DQuat qx{std::sin(hx), 0.0, 0.0, std::cos(hx)};
  const DQuat qy{0.0, std::sin(hy), 0.0, std::cos(hy)};
  const DQuat qz{0.0, 0.0, std::sin(hz), std::cos(hz)};
  // Applied to a vector: z first, then x, then y.
  return ToF(Mul(Mul(qy, qx), qz));
}

Vector3 Quaternion::eulerAngles() const {
  const DQuat q = NormalizeOrIdentity(ToD(*this));
  // Rotation matrix entries of R = Ry * Rx * Rz:
  //   R12 = -sin(x), R02 = sin(y)cos(x), R22 = cos(y)cos(x), R10 = cos(x)sin(z), R11 = cos(x)cos(z).
  const double r00 = 1.0 - 2.0 * (q.y * q.y + q.z * q.z);
  const double r01 = 2.0 * (q.x * q.y - q.z * q.w);
  const double r02 = 2.0 * (q.x * q.z + q.y * q.w);
  const double r10 = 2.0 * (q.x * q.y + q.z * q.w);
  const double r11 = 1.0 - 2.0 * (q.x * q.x + q.z * q.z);
  const double r12 = 2.0 * (q.y * q.z - q.x * q.w);
  const double r22 = 1.0 - 2.0 * (q.x * q.x + q.y * q.y);
  const double cosX = std::sqrt(r10 * r10 + r11 * r11);
  double ex, ey, ez;
  // cosX is a square root and never negative, so x lands in [-90, 90] before wrapping and -30 is
  // returned as 330. Angles beyond that range come back as an equivalent triple: Euler(120, 0, 0)
  // reads as about (60, 180, 180).
  ex = std::atan2(-r12, cosX);
  if (cosX > 1e-6) {
    ey = std::atan2(r02, r22);
    ez = std::atan2(r10, r11);
  } else {
    // Pitch of +-90 degrees: only y -+ z is defined; put it all into y.
    ez = 0.0;
    // At +90 r01 and r00 are the sine and cosine of y - z, at -90 the sign flips and the sum y + z
    // remains. Euler(90, 30, 10) therefore reads back as about (90, 20, 0), the same rotation.
    ey = -r12 > 0.0 ? std::atan2(r01, r00) : std::atan2(-r01, r00);
  }
  return {WrapDegreesF(ex * kRad2Deg), WrapDegreesF(ey * kRad2Deg), WrapDegreesF(ez * kRad2Deg)};
}

Quaternion Quaternion::AngleAxis(float degrees, const Vector3& axis) {
  const DVec a{axis.x, axis.y, axis.z};
  const double len = Length(a);
  if (!(len > 1e-12) || !std::isfinite(len)) return identity();
  const double half = degrees * kDeg2Rad * 0.5;
  // Dividing by len here normalises the axis in the same step, so callers may pass an axis of any
  // usable length.
  const double s = std::sin(half) / len;
  return ToF({a.x * s, a.y * s, a.z * s, std::cos(half)});
}

void Quaternion::ToAngleAxis(float& degrees, Vector3& axis) const {
  const DQuat q = NormalizeOrIdentity(ToD(*this));
  // Rounding can push w slightly past 1, where acos would return NaN. A negative w is kept, so
  // angles above 180 are reported as such: w = -0.7071 gives 270.
  const double w = std::clamp(q.w, -1.0, 1.0);
  degrees = static_cast<float>(2.0 * std::acos(w) * kRad2Deg);
  const double s = std::sqrt(1.0 - w * w);
  // s is the sine of half the angle; near 0 or 360 degrees the vector part is too small to define
  // an axis.
  if (s < 1e-9) {
    axis = Vector3::right();
  } else {
    axis = {static_cast<float>(q.x / s), static_cast<float>(q.y / s), static_cast<float>(q.z / s)};
  }
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
  // For unit quaternions the dot is the cosine of half the angle between them; inputs are not
  // normalised here. The cutoff below reports differences under roughly 0.16 degrees as 0.
  const float dot = Mathf::Min(Mathf::Abs(Dot(a, b)), 1.0f);
  if (dot > 1.0f - kEpsilon) return 0.0f;
  return Mathf::Acos(dot) * 2.0f * Mathf::Rad2Deg;
}

Quaternion Quaternion::Inverse(const Quaternion& q) {
  // Conjugate over squared length, so the result is a true inverse for non-unit input too. A zero
  // quaternion skips the division and stays zero.
  const float n2 = Dot(q, q);
  if (!(n2 > 0.0f)) return {-q.x, -q.y, -q.z, q.w};
  return {-q.x / n2, -q.y / n2, -q.z / n2, q.w / n2};
}

Quaternion Quaternion::Normalize(const Quaternion& q) {
  const float mag = Mathf::Sqrt(Dot(q, q));
  if (mag < Mathf::Epsilon) return identity();
  return {q.x / mag, q.y / mag, q.z / mag, q.w / mag};
}

Quaternion Quaternion::Slerp(const Quaternion& a, const Quaternion& b, float t) {
  return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
  const DQuat qa = NormalizeOrIdentity(ToD(a));
  DQuat qb = NormalizeOrIdentity(ToD(b));
  double d = DDot(qa, qb);
  // q and -q are the same rotation, so flipping one end selects the shorter arc. It also keeps
  // theta at or below 90 degrees, where sin(theta) is zero only for the near-equal case handled
  // below.
  if (d < 0.0) {
    qb = {-qb.x, -qb.y, -qb.z, -qb.w};
    d = -d;
  }
  double wa, wb;
  if (d > 0.9999995) {
    // Nearly the same rotation: the sine weights lose precision, a straight blend does not.
    wa = 1.0 - t;
    wb = t;
  } else {
    const double theta = std::acos(std::min(d, 1.0));
    const double s = std::sin(theta);
    // Halfway between rotations 90 degrees apart, theta is 45 degrees and both weights are
    // sin(22.5) / sin(45) = 0.541.
    wa = std::sin((1.0 - t) * theta) / s;
    wb = std::sin(t * theta) / s;
  }
  return ToF(NormalizeOrIdentity(
      {wa * qa.x + wb * qb.x, wa * qa.y + wb * qb.y, wa * qa.z + wb * qb.z, wa * qa.w + wb * qb.w}));
}

Quaternion Quaternion::Lerp(const Quaternion& a, const Quaternion& b, float t) {
  return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::LerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
  const DQuat qa = ToD(a);
  DQuat qb = ToD(b);
  // The inputs are not normalised first, so a longer quaternion pulls the blend towards itself;
  // only the result is made unit length.
  if (DDot(qa, qb) < 0.0) qb = {-qb.x, -qb.y, -qb.z, -qb.w};
  const double u = 1.0 - t;
  return ToF(NormalizeOrIdentity({u * qa.x + t * qb.x, u * qa.y + t * qb.y, u * qa.z + t * qb.z, u * qa.w + t * qb.w}));
}

Quaternion Quaternion::RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta) {
  const float angle = Angle(from, to);
  // Returning here snaps onto the target and keeps the division below from seeing zero.
  if (angle == 0.0f) return to;
  // Only the upper end is capped, so t cannot overshoot but may go negative. With 90 degrees to
  // cover and a limit of 30, t is 1/3.
  return SlerpUnclamped(from, to, Mathf::Min(1.0f, maxDegreesDelta / angle));
}

Quaternion Quaternion::LookRotation(const Vector3& forward, const Vector3& up) {
  DVec f{forward.x, forward.y, forward.z};
  const double lf = Length(f);
  if (!(lf > 1e-12) || !std::isfinite(lf)) return identity();
  f = Scaled(f, 1.0 / lf);
  DVec r = Cross({up.x, up.y, up.z}, f);
  const double lr = Length(r);
  if (!(lr > 1e-9) || !std::isfinite(lr)) {
    // Up is parallel to forward (or zero): the shortest turn of +z onto forward.
    return ToF(DFromTo({0.0, 0.0, 1.0}, f));
  }
  r = Scaled(r, 1.0 / lr);
  // f and r are already unit length and perpendicular, so u needs no scaling. It is the given up
  // vector tilted to be square to forward.
  const DVec u = Cross(f, r);
  return ToF(FromBasis(r, u, f));
}

Quaternion Quaternion::FromToRotation(const Vector3& from, const Vector3& to) {
  return ToF(DFromTo({from.x, from.y, from.z}, {to.x, to.y, to.z}));
}

std::string Quaternion::ToString() const {
  // Four floats of the largest magnitude need 193 bytes with the terminator.
  char buf[200];
  std::snprintf(buf, sizeof buf, "(%.5f, %.5f, %.5f, %.5f)", static_cast<double>(x), static_cast<double>(y),
                static_cast<double>(z), static_cast<double>(w));
  return buf;
}

std::ostream& operator<<(std::ostream& os, const Quaternion& q) { return os << q.ToString(); }

}  // namespace engine
