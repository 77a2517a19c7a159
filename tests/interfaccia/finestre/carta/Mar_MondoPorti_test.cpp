// The world picture of the ports dialog, as the program loads it from its resources.

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QString>
#include <algorithm>
#include <filesystem>
#include <string>

#include "Supporto.h"
#include "nucleo/carta/MondoPorti.h"
#include "nucleo/carta/Porti.h"
#include "nucleo/schema/FileAtomico.h"

namespace {

class MondoPorti : public StatoPulito {
  protected:
    void SetUp() override {
        StatoPulito::SetUp();
        ASSERT_TRUE(immagine.load(QString::fromUtf8(RisorsaMondoPorti)));
        // Open Pacific on the equator, and the middle of the Sahara.
        mare = Colore(0, -140);
        terra = Colore(23, 10);
        ASSERT_NE(mare, terra);
    }

    QRgb Colore(double latitudine, double longitudine) const {
        const TPixelMondo p = PixelMondoPorti(latitudine, longitudine);
        return immagine.pixel(p.X, p.Y);
    }

    // Land when nearer to the land colour than to the sea colour.
    bool Terra(int x, int y) const {
        const auto distanza = [](QRgb a, QRgb b) {
            return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) +
                   std::abs(qBlue(a) - qBlue(b));
        };
        const QRgb c = immagine.pixel(x, y);
        return distanza(c, terra) < distanza(c, mare);
    }

    QImage immagine;
    QRgb mare = 0, terra = 0;
};

TEST_F(MondoPorti, DimensioniDellImmagine) {
    EXPECT_EQ(immagine.width(), LarghezzaMondoPorti);
    EXPECT_EQ(immagine.height(), AltezzaMondoPorti);
}

TEST_F(MondoPorti, IPortiStannoSullaCosta) {
    std::string testo;
    ASSERT_TRUE(LeggiFile(CartellaRisorse() + NomeFilePorti, testo, {DimensioneMassimaPorti}) ==
                TEsitoLettura::Letto);
    const TElencoPorti elenco = PortiDaTesto(testo, NomeFilePorti);
    const std::vector<TPorto> porti = elenco.Porti();
    for (const char* nome : {"Genova", "New York", "Sydney", "Città del Capo"}) {
        const auto porto = std::find_if(porti.begin(), porti.end(),
                                        [&](const TPorto& p) { return p.Nome == nome; });
        ASSERT_NE(porto, porti.end()) << nome;
        const TPixelMondo p = PixelMondoPorti(porto->Latitudine, porto->Longitudine);
        // Within two pixels of the port both land and sea.
        bool conTerra = false, conMare = false;
        for (int y = p.Y - 2; y <= p.Y + 2; ++y)
            for (int x = p.X - 2; x <= p.X + 2; ++x) (Terra(x, y) ? conTerra : conMare) = true;
        EXPECT_TRUE(conTerra && conMare) << nome << " at " << p.X << ',' << p.Y;
    }
}

TEST_F(MondoPorti, TerraEMareDove) {
    struct TLuogo {
        const char* nome;
        double latitudine, longitudine;
        bool terra;
    };
    const TLuogo luoghi[] = {
        {"Brasile", -10, -50, true},
        {"Siberia", 65, 100, true},
        {"Australia", -25, 135, true},
        {"Groenlandia", 75, -40, true},
        {"Atlantico", 30, -40, false},
        {"Oceano Indiano", -20, 80, false},
        {"Mar Caspio", 42, 51, false},
        {"Mediterraneo", 35, 18, false},
        // Beyond 180° E the picture goes on with the land east of the date line.
        {"Alaska", 65, -165 + 360, true},
        {"Mare di Bering", 58, -175 + 360, false},
        {"oltre il polo", 95, 0, false},
    };
    for (const TLuogo& l : luoghi) {
        const TPixelMondo p = PixelMondoPorti(l.latitudine, l.longitudine);
        ASSERT_TRUE(immagine.valid(p.X, p.Y)) << l.nome;
        EXPECT_EQ(Terra(p.X, p.Y), l.terra) << l.nome;
    }
}

}  // namespace
