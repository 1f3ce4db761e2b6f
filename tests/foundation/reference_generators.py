#!/usr/bin/env python3
"""Independent reimplementations of the two seeded generators, used to compute the expected
values in RandomTest.cpp and SeededRandomTest.cpp. 32- and 64-bit wrap-around and single
precision are emulated explicitly. Run: python3 tests/foundation/reference_generators.py"""
import math
import struct

MBIG = 2147483647


def i32(x):
    x &= 0xFFFFFFFF
    return x - (1 << 32) if x & 0x80000000 else x


def i64(x):
    x &= (1 << 64) - 1
    return x - (1 << 64) if x >> 63 else x


def f32(x):
    return struct.unpack('f', struct.pack('f', x))[0]


def crem(a, b):
    """Remainder with the sign of the dividend, as in C."""
    r = abs(a) % abs(b)
    return -r if a < 0 else r


class Subtractive:
    def __init__(self, seed):
        sa = [0] * 56
        sub = MBIG if seed == -2147483648 else abs(seed)
        mj = i32(161803398 - sub)
        sa[55] = mj
        mk = 1
        for i in range(1, 55):
            ii = (21 * i) % 55
            sa[ii] = mk
            mk = i32(mj - mk)
            if mk < 0:
                mk = i32(mk + MBIG)
            mj = sa[ii]
        for _ in range(4):
            for i in range(1, 56):
                sa[i] = i32(sa[i] - sa[1 + (i + 30) % 55])
                if sa[i] < 0:
                    sa[i] = i32(sa[i] + MBIG)
        self.sa, self.inext, self.inextp = sa, 0, 21

    def internal(self):
        n = self.inext + 1 if self.inext + 1 < 56 else 1
        p = self.inextp + 1 if self.inextp + 1 < 56 else 1
        v = i32(self.sa[n] - self.sa[p])
        if v == MBIG:
            v -= 1
        if v < 0:
            v = i32(v + MBIG)
        self.sa[n], self.inext, self.inextp = v, n, p
        return v

    def sample(self):
        return self.internal() * (1.0 / MBIG)

    def next_range(self, lo, hi):
        span = hi - lo
        if span <= MBIG:
            return int(self.sample() * span) + lo
        r = self.internal()
        if self.internal() % 2 == 0:
            r = -r
        return int((r + 2147483646.0) / 4294967293.0 * span) + lo

    def next_max(self, mx):
        return int(self.sample() * mx)


class Multiplicative:
    def __init__(self, seed):
        self.state, self.uses = seed, 0

    def step(self):
        self.uses += 1
        self.state = crem(i64(self.state * 16807), MBIG)
        return self.state

    def next_float(self):
        self.step()
        return f32(f32(float(i32(self.state))) * f32(2.0 ** -31))

    def range_int(self, a, b):
        lo, hi = min(a, b), max(a, b)
        if lo == hi:
            return lo
        self.step()
        return lo + crem(i32(self.state), hi - lo)

    def range_float(self, a, b):
        f = self.next_float()
        lo, hi = min(a, b), max(a, b)
        return f32(lo + f32(f32(hi - lo) * f))

    def normal(self):
        u1, u2 = self.next_float(), self.next_float()
        z = f32(math.sqrt(-2 * math.log(u1)) * math.cos(f32(f32(6.2831854820251465) * u2)))
        v = f32(0.5 + f32(f32(z * 0.25) * 0.5))
        return min(max(v, 0.0), 1.0)


if __name__ == '__main__':
    for seed in [0, 1, 42, 5, -5, 2147483647, -2147483648, 161803398, 123456789]:
        r = Subtractive(seed)
        print('Random', seed, [r.internal() for _ in range(5)])
    r = Subtractive(42)
    print('Random 42 Next(-100, 100)', [r.next_range(-100, 100) for _ in range(6)])
    r = Subtractive(42)
    print('Random 42 Next(min, max)', [r.next_range(-2147483648, 2147483647) for _ in range(4)])
    r = Subtractive(42)
    print('Random 42 bytes', [r.internal() & 0xFF for _ in range(8)])
    s = Multiplicative(1)
    print('SeededRandom 1', [s.step() for _ in range(4)])
    s = Multiplicative(12345)
    print('SeededRandom 12345 Range(0, 10)', [s.range_int(0, 10) for _ in range(8)])
    s = Multiplicative(99)
    print('SeededRandom 99 NextNormal', [repr(s.normal()) for _ in range(4)])
