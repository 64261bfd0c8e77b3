#!/usr/bin/env python3
# Prints the constant tables of fast_math.cpp (needs mpmath): 300 bits, 2/π to 1380.
# usage: python3 render/fast_math_tables.py > /tmp/tables.inc, then paste over the tables.
import struct
from mpmath import mp, mpf, exp, log, atan, pi, ldexp, floor

mp.prec = 300


def bits(d):
    return struct.unpack('<Q', struct.pack('<d', d))[0]


def near(v):
    return float(v)  # mpmath rounds to nearest


def split(v):
    hi = near(v)
    return hi, near(v - mpf(hi))


def to_fixed(v, frac_bits):
    # v rounded to a multiple of 2^-frac_bits, as a double
    return float(floor(v * 2**frac_bits + mpf(0.5)) / mpf(2)**frac_bits)


def hexf(d):
    return float.hex(d)


def exp_table(n=128):
    print('// 2^(i/%d): the bits of the nearest double less i << 45 (so that adding k << 45 puts' % n)
    print('// k / %d into the exponent), and the rest relative to it.' % n)
    print('const ExpEntry expTable[%d] = {' % n)
    for i in range(n):
        v = mpf(2) ** (mpf(i) / n)
        hi = near(v)
        tail = near((v - mpf(hi)) / mpf(hi))
        print('    {0x%016xull, %s},' % ((bits(hi) - (i << 45)) % 2**64, hexf(tail)))
    print('};')


def log_table(n=128, offset=0x3fe6900000000000):
    print('// ln of the centres c of the %d steps of [0x%016x, twice that): 1/c rounded to 20' % (n, offset))
    print('// significant bits (c = 1 in the step around 1), and -ln(1/c) as a multiple of 2^-32 plus')
    print('// the rest.')
    print('const LogEntry logTable[%d] = {' % n)
    for i in range(n):
        lo_bits = offset + (i << 45)
        hi_bits = offset + ((i + 1) << 45)
        a = mpf(struct.unpack('<d', struct.pack('<Q', lo_bits))[0])
        b = mpf(struct.unpack('<d', struct.pack('<Q', hi_bits))[0])
        if a <= 1 < b:
            invc = 1.0
        else:
            centre = (a + b) / 2
            inv = 1 / centre
            e = int(mp.floor(mp.log(inv, 2)))
            invc = float(floor(inv * mpf(2)**(19 - e) + mpf(0.5)) / mpf(2)**(19 - e))
        lc = -log(mpf(invc))
        hi = to_fixed(lc, 32)
        lo = near(lc - mpf(hi))
        print('    {%s, %s, %s},' % (hexf(invc), hexf(hi), hexf(lo)))
    print('};')


def atan_table():
    # u in [2^-6, 1): 32 steps per binade, c the centre (7 significant bits), atan c.
    # a in [1, 2^6): c = 1/centre rounded to 7 significant bits, pi/2 - atan c.
    print('// For |x| in [2^-6, 1): the centre c of each 32nd of a binade and atan c; for |x| in')
    print('// [1, 2^6): c near 1/centre to 7 significant bits and pi/2 - atan c; each in two parts.')
    print('const AtanEntry atanTable[384] = {')
    for idx in range(384):
        e = -6 + idx // 32
        j = idx % 32
        centre = ldexp(1 + (2 * j + 1) / mpf(64), e)
        if e < 0:
            c = float(centre)
            v = atan(mpf(c))
        else:
            inv = 1 / centre
            ee = int(mp.floor(mp.log(inv, 2)))
            c = float(floor(inv * mpf(2)**(6 - ee) + mpf(0.5)) / mpf(2)**(6 - ee))
            v = pi / 2 - atan(mpf(c))
        hi, lo = split(v)
        print('    {%s, %s, %s},' % (hexf(c), hexf(hi), hexf(lo)))
    print('};')


def two_over_pi(words=40):
    mp.prec = 32 * words + 100
    v = 2 / pi
    print('// 2/pi in 32-bit words, most significant first: 2/pi = sum w[i] 2^(-32(i+1)).')
    print('const uint32_t twoOverPi[%d] = {' % words)
    out = []
    for _ in range(words):
        v *= 2**32
        w = int(floor(v))
        out.append(w)
        v -= w
    for i in range(0, words, 6):
        print('    ' + ' '.join('0x%08x,' % w for w in out[i:i + 6]))
    print('};')


def constants():
    mp.prec = 300
    ln2 = log(2)
    print('// ln 2 / 128 in two parts, the first with 32 significant bits.')
    hi = near(ln2)
    hi = to_fixed(ln2, 32)
    print('ln2/128 hi', hexf(hi / 128), 'lo', hexf(near((ln2 - mpf(hi)) / 128)))
    print('128/ln2', hexf(near(128 / ln2)))
    print('ln2 hi32', hexf(hi), 'lo', hexf(near(ln2 - mpf(hi))))
    p = pi / 2
    parts = []
    rest = p
    for nb in (42, 42):
        e = int(mp.floor(mp.log(abs(rest), 2)))
        v = float(floor(rest * mpf(2)**(nb - 1 - e) + mpf(0.5)) / mpf(2)**(nb - 1 - e))
        parts.append(v)
        rest -= mpf(v)
    parts.append(near(rest))
    print('pi/2 parts', [hexf(x) for x in parts])
    print('2/pi', hexf(near(2 / pi)))
    print('pi/2', split(pi / 2), [hexf(x) for x in split(pi / 2)])
    print('pi', [hexf(x) for x in split(pi)])
    print('pi/4', [hexf(x) for x in split(pi / 4)])
    print('3pi/4', [hexf(x) for x in split(3 * pi / 4)])


if __name__ == '__main__':
    import sys
    which = sys.argv[1] if len(sys.argv) > 1 else 'all'
    if which in ('all', 'exp'): exp_table()
    if which in ('all', 'log'): log_table()
    if which in ('all', 'atan'): atan_table()
    if which in ('all', 'pi'): two_over_pi()
    if which == 'constants': constants()
