/*
 * Builds the help's bet code tables from the program's own tables. accepted decides, per table
 * form, whether the checker takes a code: it must match one of that form's sources whole and none
 * of the other table's patterns. rows walks the plain bet vocabulary, then the extended one, and
 * collects the numbers each accepted code wins. expand computes those rows once per page and puts
 * each family's rows where its marker stood.
 */
#include "mainwindow/help_bet_codes.h"


#include <algorithm>
#include <iterator>
#include <QRegularExpression>

#include "app/singleton.h"
#include "data_handling/number_collection.h"
#include "game/jetons.h"
#include "game/number_control.h"
#include "systemgame/system_pattern.h"

namespace help_bet_codes {

namespace {

// Form 0 is the French table (0 to 36) and form 1 the American (0 to 36 plus 00, held as 37); the
// arrays below are indexed by it.
constexpr int forms = 2;

// Anchors each source at both ends so that only a whole code matches; the group keeps an
// alternation inside a source under both anchors.
QVector<QRegularExpression> whole_codes(const QStringList &sources)
{
    QVector<QRegularExpression> list;
    for (const QString &source : sources)
        list << QRegularExpression(QStringLiteral("\\A(?:") + source + QStringLiteral(")\\z"));
    return list;
}

bool matches(const QVector<QRegularExpression> &patterns, const QString &code)
{
    for (const QRegularExpression &pattern : patterns)
        if (pattern.match(code).hasMatch())
            return true;
    return false;
}

// Accepted by the checker on the table form: a bet code of the form that is
// none of the codes the checker refuses there as the other table's.
bool accepted(const QString &code, int form)
{
    // Compiled on the first call and kept, so the singleton's patterns are read only then.
    static const QVector<QRegularExpression> codes[forms] = {whole_codes(system_pattern::jeton_sources(0)),
                                                             whole_codes(system_pattern::jeton_sources(1))};
    const system_pattern *patterns = Singleton<system_pattern>::instance();
    static const QVector<QRegularExpression> other[forms] = {whole_codes(patterns->american_patterns),
                                                             whole_codes(patterns->french_patterns)};
    // A code that matches form 0's sources but also an American pattern is refused on form 0.
    return matches(codes[form], code) && !matches(other[form], code);
}

int last_number(int form)
{
    return form == 0 ? 36 : 37;
}

QString number_text(int n)
{
    // 37 stands for 00 throughout.
    return n == 37 ? QStringLiteral("00") : QString::number(n);
}

} // namespace

QString family_of(const QString &code)
{
    // A two-character code is an announced series; any longer one goes under its first two
    // letters.
    return code.size() == 2 ? QStringLiteral("SERIES") : code.left(2);
}

QVector<code_row> rows()
{
    const number_collection *collection = Singleton<number_collection>::instance();
    const number_control *control = Singleton<number_control>::instance();
    const jetons *names = Singleton<jetons>::instance();
    QVector<code_row> list;

    // Plain bets: n is listed when any hit field of n names bet j. Numbers are tried in rising
    // order, so the lists come out ascending, and a form that refuses the code scans no number.
    for (int j = jetons::PL00; j < jetons::LAST_JN; ++j) {
        code_row row;
        row.code = names->jeton_key_from_name(jetons::jeton_names(j));
        for (int form = 0; form < forms; ++form) {
            row.exists[form] = accepted(row.code, form);
            for (int n = 0; row.exists[form] && n <= last_number(form); ++n) {
                const number_hit_property hit = collection->get_hit_property(n);
                const int fields[] = {hit.plein, hit.ec[0], hit.ec[1], hit.ec[2], hit.dz, hit.kl,
                                      hit.tp[0], hit.tp[1], hit.tp[2], hit.tp[3], hit.tp[4], hit.ts[0], hit.ts[1],
                                      hit.ca[0], hit.ca[1], hit.ca[2], hit.ca[3],
                                      hit.ch[0], hit.ch[1], hit.ch[2], hit.ch[3], hit.ch[4]};
                if (std::find(std::begin(fields), std::end(fields), j) != std::end(fields))
                    row.numbers[form] << n;
            }
        }
        if (row.exists[0] || row.exists[1])
            list << row;
    }

    // Extended bets: an empty key means the bet has no code and gets no row. Its numbers are those
    // whose plein (jeton PL00 + n) lists the bet among its extended jetons on that form.
    for (int e = jetons::FI00; e < jetons::LAST_ext_JN; ++e) {
        code_row row;
        row.code = names->ext_jeton_key_from_name(jetons::ext_jeton_names(e));
        for (int form = 0; form < forms; ++form) {
            row.exists[form] = !row.code.isEmpty() && accepted(row.code, form);
            for (int n = 0; row.exists[form] && n <= last_number(form); ++n) {
                const auto plein = jetons::jeton_names(jetons::PL00 + n);
                if (control->get_ext_jetons_for_number(plein, form).contains(jetons::ext_jeton_names(e)))
                    row.numbers[form] << n;
            }
        }
        if (row.exists[0] || row.exists[1])
            list << row;
    }
    return list;
}

QByteArray expand(const QByteArray &page)
{
    static const QRegularExpression marker(QStringLiteral("<!--codes (\\w+)-->"));
    QString text = QString::fromUtf8(page);
    // A page without a marker comes back as the very bytes given, not decoded and encoded again.
    if (!text.contains(marker))
        return page;
    const QVector<code_row> all = rows();
    QString out;
    int from = 0;
    QRegularExpressionMatchIterator it = marker.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        // The text before the marker is copied and the marker itself dropped; a family that no row
        // has leaves nothing in its place.
        out += text.mid(from, m.capturedStart() - from);
        from = m.capturedEnd();
        for (const code_row &row : all) {
            if (family_of(row.code) != m.captured(1))
                continue;
            out += QStringLiteral("<tr><td><code>") + row.code + QStringLiteral("</code></td>");
            for (int form = 0; form < forms; ++form) {
                QStringList numbers;
                for (const int n : row.numbers[form])
                    numbers << number_text(n);
                // The numbers are joined by commas (for example "1, 2, 00"); a form where the code
                // does not exist shows a dash.
                out += QStringLiteral("<td>")
                       + (row.exists[form] ? numbers.join(QStringLiteral(", ")) : QStringLiteral("–"))
                       + QStringLiteral("</td>");
            }
            out += QStringLiteral("</tr>\n");
        }
    }
    out += text.mid(from);
    return out.toUtf8();
}

} // namespace help_bet_codes
