/*
 * Computes the fractional part of pi in whole-number arithmetic on vectors of 32-bit limbs. The
 * helpers divide, add, subtract and multiply such numbers in place; arctanInverse sums a series
 * with them, and computeWords combines two of these sums and cuts out the words asked for. Both
 * operands of an addition or subtraction must have the same number of limbs.
 */
#include "crypto/PiDigits.h"

namespace {

// Fixed-point numbers: limb 0 is the integer part, limbs 1.. the fraction, most significant first.
using Fixed = std::vector<quint32>;

void divideInPlace(Fixed &x, quint32 divisor)
{
    // The remainder stays below the divisor, so each quotient fits one limb: 1 divided by 5 gives
    // the limbs 0, 33333333h, 33333333h and so on.
    quint64 rest = 0;
    for (quint32 &limb : x) {
        const quint64 cur = (rest << 32) | limb;
        limb = quint32(cur / divisor);
        rest = cur % divisor;
    }
}

void addInPlace(Fixed &x, const Fixed &y)
{
    quint64 carry = 0;
    for (size_t i = x.size(); i-- > 0;) {
        const quint64 sum = quint64(x[i]) + y[i] + carry;
        x[i] = quint32(sum);
        carry = sum >> 32;
    }
}

void subtractInPlace(Fixed &x, const Fixed &y)
{
    qint64 borrow = 0;
    for (size_t i = x.size(); i-- > 0;) {
        qint64 diff = qint64(x[i]) - qint64(y[i]) - borrow;
        borrow = diff < 0 ? 1 : 0;
        if (diff < 0)
            diff += qint64(1) << 32;
        x[i] = quint32(diff);
    }
}

void multiplyInPlace(Fixed &x, quint32 factor)
{
    quint64 carry = 0;
    for (size_t i = x.size(); i-- > 0;) {
        const quint64 prod = quint64(x[i]) * factor + carry;
        x[i] = quint32(prod);
        carry = prod >> 32;
    }
}

bool isZero(const Fixed &x)
{
    for (quint32 limb : x)
        if (limb)
            return false;
    return true;
}

// arctan(1/x) = sum of (-1)^k / ((2k+1) x^(2k+1))
Fixed arctanInverse(quint32 x, size_t limbs)
{
    Fixed power(limbs, 0);
    power[0] = 1;
    divideInPlace(power, x);
    Fixed sum = power;
    const quint32 square = x * x;
    // Truncating division shrinks power to zero at this precision, which ends the loop. The odd
    // number divides a copy, since the next pass needs power undivided.
    for (quint32 k = 1;; ++k) {
        divideInPlace(power, square);
        if (isZero(power))
            break;
        Fixed term = power;
        divideInPlace(term, 2 * k + 1);
        if (k % 2)
            subtractInPlace(sum, term);
        else
            addInPlace(sum, term);
    }
    return sum;
}

std::vector<quint32> computeWords(int count)
{
    // Truncation errors gather in the lowest bits; the 96 guard bits keep them out of the returned
    // words.
    const size_t limbs = size_t(count) + 1 + 3; // integer limb, the words, guard limbs
    Fixed pi = arctanInverse(5, limbs); // Machin: pi = 16 atan(1/5) - 4 atan(1/239)
    multiplyInPlace(pi, 16);
    Fixed second = arctanInverse(239, limbs);
    multiplyInPlace(second, 4);
    subtractInPlace(pi, second);
    return std::vector<quint32>(pi.begin() + 1, pi.begin() + 1 + count);
}

} // namespace

namespace PiDigits {

const std::vector<quint32> &fractionWords()
{
    static const std::vector<quint32> words = computeWords(BlowfishWords);
    return words;
}

} // namespace PiDigits
