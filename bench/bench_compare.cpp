// The parameter comparison: two sets of n entries that differ in about a
// third of their values and names, and a set with itself, beside a plain
// sort-and-merge of the same NAME=VALUE lines. Printed for n = 250, 500 and
// 1000 (the set's capacity less its header): the comparison's time per entry
// must stay flat, not grow with n.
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

template <typename F>
double MicrosPerRun(F f)
{
    // The best of 7 batches of at least 20 ms each: the machine is shared.
    double best = 1e300;
    for (int batch = 0; batch < 7; ++batch) {
        QElapsedTimer t;
        int runs = 0;
        t.start();
        do {
            f();
            ++runs;
        } while (runs < 3 || t.nsecsElapsed() < 20'000'000);
        best = std::min(best, double(t.nsecsElapsed()) / 1000.0 / runs);
    }
    return best;
}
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
    return 0;
}
