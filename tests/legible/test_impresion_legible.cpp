// Every form's filled test document printed to PDF reads at 7 points or more and has no word
// wider than its table cell: the text read back with `pdftotext -bbox`, the broken words
// counted by the print layer. One process over all forms, each beside its request form.
#include "cobanormallena.h"
#include "daluplanlleno.h"
#include "documentofenra.h"
#include "ertivllena.h"
#include "eskalleno.h"
#include "harpellena.h"
#include "ilvalleno.h"
#include "jorevlleno.h"
#include "keluplanlleno.h"
#include "kifolleno.h"
#include "lumolleno.h"
#include "peltolleno.h"
#include "tisaplanlleno.h"
#include "zurilleno.h"

#include "impresion/timpresion.h"
#include "imprimirpdf.h"
#include "pdfatexto.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

template<class Lleno>
class Legible : public Lleno
{
protected:
    TCustomMDIChild *imprimible() { return this->form; }
};

template<int Combinacion>
class LumoDe : public LumoLleno
{
protected:
    void SetUp() override
    {
        LumoLleno::SetUp();
        if (!HasFatalFailure())
            abrir(Combinacion);
    }
};

class FenraLlena : public Fenra
{
protected:
    void SetUp() override
    {
        Fenra::SetUp();
        if (!HasFatalFailure())
            llenarGuia(4);
        form = solicitud();
    }
    QPointer<TCustomMDIChild> form;
};

template<class T>
class ImpresionLegible : public T
{
};

using Formularios = ::testing::Types<CobaNormaLlena, DaluPlanLleno, ErtivLlena, EskaLleno, HarpeLlena, IlvaLleno,
                                     JorevLleno, KeluPlanLleno, KifoLleno, LumoDe<31>, LumoDe<32>, LumoDe<33>,
                                     PeltoLleno, TisaPlanLleno, ZuriLleno, FenraLlena>;
TYPED_TEST_SUITE(ImpresionLegible, Formularios);

} // namespace

TYPED_TEST(ImpresionLegible, TablasDeSieteOMasPuntosYNingunaPalabraMasAnchaQueSuCelda)
{
    if (!HayPdftotext())
        GTEST_SKIP() << "pdftotext no está instalado";
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("impreso.pdf"));
    const int partidas = TImpresion::PalabrasPartidas();
    QString error;
    ASSERT_TRUE(ImprimirAPdf(this->form, pdf, &error)) << error.toStdString();
    EXPECT_EQ(TImpresion::PalabrasPartidas() - partidas, 0);
    EXPECT_EQ(PalabrasPequenas(pdf), QStringList());
}
