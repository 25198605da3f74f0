// The parameter comparison: two sets of n entries that differ in about a
// third of their values and names, and a set with itself, beside a plain
// sort-and-merge of the same NAME=VALUE lines. Printed for n = 250, 500 and
// 1000 (the set's capacity less its header): the comparison's time per entry
// must stay flat, not grow with n. The verdict (exit status 1, with its
// reason, when it grows) compares 1000 entries with 250.
#include "mainwindow/paramcompare.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QStringList>
#include <algorithm>
#include <cstdio>
#include <memory>

namespace {
void Fill(ParamSet& s, int n, int variant)
{
    s.Count = n;
    s.Names[0] = QStringLiteral("DUMPALL");
    s.Values[0] = QString::number(n - 1);
    for (int i = 1; i < n; ++i) {
        // Every fifth name differs between the variants, every third value.
        const bool ownName = variant != 0 && i % 5 == 0;
        s.Names[i] = (ownName ? QStringLiteral("OTHER%1") : QStringLiteral("PARAM%1")).arg((i * 7919) % 100003);
        s.Values[i] = QString::number(variant != 0 && i % 3 == 0 ? i + 1 : i);
    }
}

// The plain way: both sides as sorted lines, merged once.
int SortMerge(const ParamSet& a, const ParamSet& b)
{
    QStringList la, lb;
    for (int i = 1; i < a.Count; ++i)
        la << a.Names[i] + QLatin1Char('=') + a.Values[i];
    for (int i = 1; i < b.Count; ++i)
        lb << b.Names[i] + QLatin1Char('=') + b.Values[i];
    std::sort(la.begin(), la.end());
    std::sort(lb.begin(), lb.end());
    int rows = 0, i = 0, j = 0;
    while (i < la.size() || j < lb.size()) {
        ++rows;
        if (j >= lb.size() || (i < la.size() && la[i] < lb[j]))
            ++i;
        else if (i >= la.size() || lb[j] < la[i])
            ++j;
        else
            ++i, ++j;
    }
    return rows;
}

// Microseconds of one run of f: the best of batches of at least 20 ms each.
template <typename F>
double BestBatch(F f, double best = 1e300)
{
    QElapsedTimer t;
    int runs = 0;
    t.start();
    do {
        f();
        ++runs;
    } while (runs < 3 || t.nsecsElapsed() < 20'000'000);
    return std::min(best, double(t.nsecsElapsed()) / 1000.0 / runs);
}

template <typename F>
double MicrosPerRun(F f)
{
    // The best of 7 batches: the machine is shared.
    double best = 1e300;
    for (int batch = 0; batch < 7; ++batch)
        best = BestBatch(f, best);
    return best;
}

// The verdict's limit: the time per entry at 1000 entries may be at most this
// many times that at 250. A comparison that grows with n^2 takes 4 times as
// long per entry there; one of n log n about 1.25 times. The margin between
// is for a shared machine's noise.
constexpr double kMaxGrowthPerEntry = 2.5;

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    auto a = std::make_unique<ParamSet>();
    auto b = std::make_unique<ParamSet>();
    std::printf("%6s %8s %14s %14s %14s %12s\n", "n", "rows", "compare us", "self us", "sort-merge us",
                "compare/n ns");
    for (int n : {250, 500, 1000}) {
        Fill(*a, n, 0);
        Fill(*b, n, 1);
        int rows = 0;
        const double cmp = MicrosPerRun([&] { rows = CompareParamSets(*a, *b, false).size(); });
        const double self = MicrosPerRun([&] { (void)CompareParamSets(*a, *a, false); });
        const double merge = MicrosPerRun([&] { (void)SortMerge(*a, *b); });
        std::printf("%6d %8d %14.1f %14.1f %14.1f %12.1f\n", n, rows, cmp, self, merge, cmp * 1000.0 / n);
    }

    // The verdict: 250 and 1000 entries measured in turns, so that a busy
    // spell of the machine slows both alike; the best batch of each counts.
    auto a250 = std::make_unique<ParamSet>(), b250 = std::make_unique<ParamSet>();
    auto a1000 = std::make_unique<ParamSet>(), b1000 = std::make_unique<ParamSet>();
    Fill(*a250, 250, 0);
    Fill(*b250, 250, 1);
    Fill(*a1000, 1000, 0);
    Fill(*b1000, 1000, 1);
    double best250 = 1e300, best1000 = 1e300;
    for (int round = 0; round < 15; ++round) {
        best250 = BestBatch([&] { (void)CompareParamSets(*a250, *b250, false); }, best250);
        best1000 = BestBatch([&] { (void)CompareParamSets(*a1000, *b1000, false); }, best1000);
    }
    const double per250 = best250 * 1000.0 / 250, per1000 = best1000 * 1000.0 / 1000;
    const double growth = per1000 / per250;
    std::printf("compare per entry: %.1f ns at 250, %.1f ns at 1000 (%.2f times; at most %.1f)\n", per250, per1000,
                growth, kMaxGrowthPerEntry);
    if (growth > kMaxGrowthPerEntry) {
        std::printf("FELL SHORT: the comparison's time per entry grows with the set (%.2f times at 1000 entries "
                    "against 250, more than %.1f)\n",
                    growth, kMaxGrowthPerEntry);
        return 1;
    }
    std::printf("the comparison's time per entry stays flat\n");
    return 0;
}
