/*
 * Builds, for each bet code, the set of numbers it covers by arithmetic on the code's offset from
 * the first code of its range, with 37 standing for 00. covered_on() takes that union of both
 * table forms and drops 37 for form 0.
 */
#include "common/bet_coverage.h"

#include "game/jetons.h"

namespace bet_coverage {

bool is_red(int number)
{
    static const QSet<int> red{1, 3, 5, 7, 9, 12, 14, 16, 18, 19, 21, 23, 25, 27, 30, 32, 34, 36};
    return red.contains(number);
}

QSet<int> covered(int jeton)
{
    using J = jetons;
    const auto range = [](int first, int last) {
        QSet<int> s;
        for (int n = first; n <= last; ++n)
            s.insert(n);
        return s;
    };
    // The codes PL00 to PL37 map straight to 0 to 37, so PL00 + 5 covers {5}.
    if (jeton >= J::PL00 && jeton <= J::PL37)
        return {jeton - J::PL00};
    if (jeton >= J::CH01 && jeton <= J::CH03)
        return {0, jeton - J::CH01 + 1};
    // CH04 covers {1, 4} and CH05 covers {2, 5}.
    if (jeton >= J::CH04 && jeton <= J::CH36) {
        const int n = jeton - J::CH04 + 1;
        return {n, n + 3};
    }
    // Codes are handed out in order over every n that is not a multiple of 3, so CH37 is {1, 2},
    // CH38 is {2, 3} and CH39 is {4, 5}. A code the loop never matches falls through to the last
    // loop, which matches nothing and so returns an empty set.
    if (jeton >= J::CH37 && jeton <= J::CH60) {
        int index = J::CH37;
        for (int n = 1; n <= 35; ++n)
            if (n % 3 != 0 && index++ == jeton)
                return {n, n + 1};
    }
    if (jeton == J::CH61)
        return {0, 37};
    if (jeton == J::CH62)
        return {37, 2};
    if (jeton == J::CH63)
        return {37, 3};
    if (jeton == J::TP01)
        return {0, 1, 2};
    if (jeton == J::TP02)
        return {0, 2, 3};
    if (jeton >= J::TP03 && jeton <= J::TP14) {
        const int k = jeton - J::TP03;
        return range(3 * k + 1, 3 * k + 3);
    }
    if (jeton == J::TP15)
        return {0, 37, 2};
    if (jeton == J::TP16)
        return {37, 2, 3};
    if (jeton >= J::TS01 && jeton <= J::TS11) {
        const int k = jeton - J::TS01;
        return range(3 * k + 1, 3 * k + 6);
    }
    if (jeton == J::CA01)
        return {0, 1, 2, 3, 37};
    // The same counting applies to corners: CA02 is {1, 2, 4, 5}, CA03 is {2, 3, 5, 6}, and a = 3
    // is skipped.
    if (jeton >= J::CA02 && jeton <= J::CA23) {
        int index = J::CA02;
        for (int a = 1; a <= 32; ++a)
            if (a % 3 != 0 && index++ == jeton)
                return {a, a + 1, a + 3, a + 4};
    }
    // Each of 1 to 36 is tested against the code. KL03 gives (2 + 1) % 3 = 0, which selects 3, 6,
    // ..., 36, and DZ02 selects 13 to 24.
    QSet<int> result;
    for (int n = 1; n <= 36; ++n) {
        const bool in = (jeton == J::EC01 && n <= 18) || (jeton == J::EC02 && n % 2 == 0)
                        || (jeton == J::EC03 && is_red(n)) || (jeton == J::EC04 && !is_red(n))
                        || (jeton == J::EC05 && n % 2 == 1) || (jeton == J::EC06 && n >= 19)
                        || (jeton >= J::KL01 && jeton <= J::KL03 && n % 3 == (jeton - J::KL01 + 1) % 3)
                        || (jeton >= J::DZ01 && jeton <= J::DZ03 && (n - 1) / 12 == jeton - J::DZ01);
        if (in)
            result.insert(n);
    }
    return result;
}

QSet<int> covered_on(int jeton, int table_form)
{
    QSet<int> numbers = covered(jeton);
    if (table_form == 0)
        numbers.remove(37);
    return numbers;
}

} // namespace bet_coverage
