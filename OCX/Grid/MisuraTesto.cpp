#include "OCX/Grid/MisuraTesto.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QHash>
#include <array>
#include <cmath>
#include <memory>
#include <vector>

struct MisuraTesto::Misure {
    explicit Misure(const QFont& f) : font(f), fm(f), fmf(f) { avanzi.fill(-1); }
    QFont font;
    QFontMetrics fm;
    QFontMetricsF fmf;
    // Spacing or a change of case is applied only when a whole text is laid out: every text is measured whole then.
    bool perCarattere =
        font.letterSpacing() == 0 && font.wordSpacing() == 0 && font.capitalization() == QFont::MixedCase;
    std::array<qreal, 256> avanzi; // by Latin-1 code; -1 not measured yet
    QHash<QString, int> interi;    // texts measured whole
};

namespace {

constexpr qsizetype InteriTenuti = 4096;

// Kept per thread, as fonts are used.
std::vector<std::unique_ptr<MisuraTesto::Misure>>& misure() {
    thread_local std::vector<std::unique_ptr<MisuraTesto::Misure>> m;
    return m;
}

// Characters drawn as their own glyph, side by side: printable Latin-1 but the soft hyphen.
bool semplice(char16_t c) {
    return (c >= 0x20 && c < 0x7f) || (c >= 0xa0 && c <= 0xff && c != 0xad);
}

} // namespace

MisuraTesto::MisuraTesto(const QFont& font) {
    for (const auto& m : misure())
        if (m->font == font) {
            m_ = m.get();
            return;
        }
    misure().push_back(std::make_unique<Misure>(font));
    m_ = misure().back().get();
}

int MisuraTesto::larghezza(const QString& testo) {
    if (m_->perCarattere) {
        qreal somma = 0;
        bool tutti = true;
        for (const QChar ch : testo) {
            const char16_t c = ch.unicode();
            if (!semplice(c)) {
                tutti = false;
                break;
            }
            qreal& a = m_->avanzi[c];
            if (a < 0)
                a = m_->fmf.horizontalAdvance(ch);
            somma += a;
        }
        if (tutti)
            return static_cast<int>(std::lround(somma));
    }
    if (const auto it = m_->interi.constFind(testo); it != m_->interi.cend())
        return *it;
    if (m_->interi.size() >= InteriTenuti)
        m_->interi.clear();
    const int l = m_->fm.horizontalAdvance(testo);
    m_->interi.insert(testo, l);
    return l;
}
