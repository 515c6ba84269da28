#include "Fostrig/StampaProva.h"

#include "Fostrig/Modello.h"
#include "Fostrig/Regole.h"
#include "Mpu/FileErrors.h"
#include "Mpu/Mpu.h"
#include "platform/Dialogs.h"
#include "platform/Paths.h"

#include <QDir>
#include <QPrinter>
#include <cmath>

namespace fostrig {

namespace {

QSizeF areaStampabile(Mpu& job) {
    return job.PrinterObj()->pageLayout().paintRect(QPageLayout::Millimeter).size();
}

int pari(double v) {
    return static_cast<int>(std::nearbyint(v)); // halves to the even neighbour
}

} // namespace

void stampaModello(Mpu& job, const Modello& m, bool nomi) {
    const QSizeF area = areaStampabile(job);
    // Names are longer than the samples the fields were laid out by: each is cut before the next printed field on
    // its line.
    const auto spazi = spazioCampi(
        m.t.campi, [](const tamrisk::ModelloCampo& c) { return c.Maschera.toUpper() != QStringLiteral("NO"); });
    for (size_t i = 0; i < m.t.campi.size(); ++i) {
        const tamrisk::ModelloCampo& c = m.t.campi[i];
        if (c.Nome.isEmpty() || c.Maschera.toUpper() == QStringLiteral("NO"))
            continue;
        if (c.X > area.width())
            platform::dialogs().message(QStringLiteral("x"));
        if (c.Y > area.height())
            platform::dialogs().message(QStringLiteral("y"));
        if (!c.NomeFont.isEmpty()) // without a font name the text keeps the font of the previous one
            job.LpFont(c.Dimensione, c.NomeFont, c.Bold);
        job.PrintX(nomi ? testoNelloSpazio(c.Nome, c, spazi[i]) : c.Testo, c.X, c.Y);
    }
    for (const tamrisk::ModelloCornice& c : m.t.cornici) {
        if (c.Nome.isEmpty())
            continue;
        const double tipo = std::floor(c.Bordo);
        double spessore = c.Bordo - tipo;
        if (spessore == 0)
            spessore = 0.3;
        // The test print draws every border black.
        job.Linea(c.X, c.Y, c.X + c.Largh, c.Y + c.Alt, c.Testo, 0, spessore, static_cast<int>(tipo), c.NomeFont,
                  c.Dimensione, c.Bold, false, false, c.ColoreTesto);
    }
    for (const tamrisk::ModelloImmagine& i : m.t.immagini) {
        if (i.NomeFile.isEmpty())
            continue;
        // A template is shared: the pictures it names are read only from its own folder.
        const QString file = platform::fileInFolder(i.NomeFile, m.CartellaModelli);
        if (file.isEmpty()) {
            platform::dialogs().message(tamrisk::errori::immagineFuoriCartella(i.NomeFile, m.CartellaModelli),
                                        QStringLiteral("StampaImmagine"));
            continue;
        }
        job.StampaImmagine(file, pari(i.X), pari(i.Y), pari(i.Largh), pari(i.Alt));
    }
}

void stampaGriglia(Mpu& job) {
    const QSizeF area = areaStampabile(job);
    const double W = area.width();
    const double H = area.height();
    job.LpFont(8, QStringLiteral("arial"));
    auto linea = [&job](double x1, double y1, double x2, double y2) { job.LineX(x1, y1, x2, y2, false, 0); };
    linea(0, 0, 0, H);
    linea(0, 0, W, 0);
    linea(W - 1, 0, W - 1, H);
    linea(0, H - 1, W, H - 1);
    for (int x = 10; x <= pari(W - 5); x += 10) {
        linea(x, 0, x, 3);
        job.PrintX(x, x - 2, 3);
    }
    for (int y = 10; y <= pari(H - 5); y += 10) {
        linea(0, y, 3, y);
        job.PrintX(y, 3, y - 2);
    }
    for (int x = 5; x <= pari(W - 5); x += 10)
        linea(x, 0, x, 2);
    for (int y = 5; y <= pari(H - 5); y += 10)
        linea(0, y, 2, y);
    for (int x = 20; x <= pari(W - 15); x += 10)
        linea(x, 15, x, H - 15);
    for (int y = 20; y <= pari(H - 15); y += 10)
        linea(15, y, W - 15, y);
}

} // namespace fostrig
