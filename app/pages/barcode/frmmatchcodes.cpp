/*
 * Builds a group of ten labelled pattern boxes and rewrites a box's text into normal form whenever
 * the box loses focus. NormalizeMatchPattern is the rule used for that rewrite. The boxes are read
 * and written only through their text bindings. Box n is bound to MATCH<n>CODE, with n counting
 * from 0, while its label counts from 1.
 */
#include "pages/barcode/frmmatchcodes.h"

#include "common/pagewidgets.h"
#include "common/valuechecks.h"
#include "common/widgethooks.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

namespace {
constexpr int kMaxTokens = 50;

bool IsWild(QChar c) { return c == QLatin1Char('*') || c == QLatin1Char('?'); }
} // namespace

QString NormalizeMatchPattern(const QString& text)
{
    QStringList tokens;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        bool starts = i == 0;
        if (!starts) {
            const QChar prev = text[i - 1];
            starts = (c == QLatin1Char('*') && prev != QLatin1Char('*')) ||
                     (c == QLatin1Char('?') && prev != QLatin1Char('?')) || (!IsWild(c) && IsWild(prev));
        }
        if (starts) {
            // The limit is tested only when a run would start, so the 50th run still takes all of
            // its characters.
            if (tokens.size() == kMaxTokens)
                break; // the 51st run and everything after it are dropped
            tokens << QString();
        }
        tokens.back() += c;
    }
    // Only runs of "*" begin with "*", so "?" runs keep their length. Empty text yields no runs
    // and an empty result.
    for (QString& t : tokens) {
        if (t.startsWith(QLatin1Char('*')))
            t = QStringLiteral("*");
    }
    return tokens.join(QString());
}

frmMatchCodes::frmMatchCodes(QWidget* parent) : PageForm(staticMetaObject, parent)
{
    fraMatchCode =
        MakeControl<QGroupBox>(this, "fraMatchCode", 120, 60, 8160, 5520, QStringLiteral("Match code pattern"));
    for (int n = 0; n < 10; ++n) {
        const int top = 330 + n * 420;
        Label1[n] = MakeControl<QLabel>(fraMatchCode, Element("Label1", n).constData(), 180, top + 45, 2280, 255,
                                        QStringLiteral("Match code pattern %1").arg(n + 1));
        MatchPatTxt[n] =
            MakeControl<QLineEdit>(fraMatchCode, Element("MatchPatTxt", n).constData(), 2580, top, 5400, 330);
        QLineEdit* box = MatchPatTxt[n];
        LimitTyping(box);
        // Leaving a box keeps its pattern in its normal form.
        OnFocusLost(box, [box] {
            const QString normal = NormalizeMatchPattern(box->text());
            if (normal != box->text())
                box->setText(normal);
        });
        BindText(box, QStringLiteral("MATCH%1CODE").arg(n));
    }
    Label2 = MakeControl<QLabel>(fraMatchCode, "Label2", 180, 4560, 7800, 840);
    Label2->setWordWrap(true);
    Label2->setText(QStringLiteral("String matching pattern explanation: \"*\" represents a string with arbitrary "
                                   "length, \"?\" represents a single character. Example:  ABC*, ABC??FG,??123 and "
                                   "etc..."));
}
