// Every form's filled test document printed to PDF on Legal, Letter and A4 paper reads at 7
// points or more, has no word wider than its table cell and loses no text: the text read
// back with `pdftotext -bbox`, the broken words counted by the print layer, the boxes that
// clipped their text by the print engine. One process over all forms, each plan and annex beside its
// request form, each request form in a document of its own.
#include "cobanormallena.h"
#include "daluplanlleno.h"
#include "documentobexa.h"
#include "documentodorvo.h"
#include "documentoduvi.h"
#include "documentofenra.h"
#include "documentoferun.h"
#include "documentotrozel.h"
#include "documentowiro.h"
#include "documentoyolva.h"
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
#include "vordalleno.h"
#include "zurilleno.h"

#include "impresion/timpresion.h"
#include "imprimirpdf.h"
#include "pdfatexto.h"
#include "personaslargas.h"
#include "pgtext.h"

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

// The notice beside the plan and the request it notifies, the request's owners with one of
// long names.
class VordaConKeluYDorvo : public VordaLleno
{
protected:
    void SetUp() override
    {
        VordaLleno::SetUp();
        if (HasFatalFailure())
            return;
        abrirLleno({QStringLiteral("KELU"), QStringLiteral("DORVO"), QStringLiteral("VORDA")});
        TCustomMDIChild *dorvo = form ? form->BuscarFormulario(QStringLiteral("dorvo")) : nullptr;
        ASSERT_NE(dorvo, nullptr);
        Dataset *propietarios = tabla(QStringLiteral("pro"), dorvo);
        ASSERT_NE(propietarios, nullptr);
        ASSERT_TRUE(agregar(QStringLiteral("pro"), CamposDe(propietarios, PropietarioLargo()), dorvo))
            << mensajes().join(QLatin1Char('|')).toStdString();
    }
};

class FenraGuia : public Fenra
{
protected:
    void llenar() { llenarGuia(4); }
};

// A request form's document filled as its own tests fill it, with an owner and a
// representative of long names besides.
template<class Solicitud>
class SolicitudLlena : public Solicitud
{
protected:
    void SetUp() override
    {
        Solicitud::SetUp();
        if (::testing::Test::HasFatalFailure())
            return;
        this->llenar();
        if (!::testing::Test::HasFatalFailure())
            this->agregarPersonasLargas();
        form = this->solicitud();
    }
    QPointer<TCustomMDIChild> form;
};

template<class T>
class ImpresionLegible : public T
{
};

using Formularios = ::testing::Types<CobaNormaLlena, DaluPlanLleno, ErtivLlena, EskaLleno, HarpeLlena, IlvaLleno,
                                     JorevLleno, KeluPlanLleno, KifoLleno, LumoDe<31>, LumoDe<32>, LumoDe<33>,
                                     PeltoLleno, TisaPlanLleno, VordaConKeluYDorvo, ZuriLleno,
                                     SolicitudLlena<Bexa>, SolicitudLlena<Dorvo>, SolicitudLlena<Duvi>,
                                     SolicitudLlena<FenraGuia>, SolicitudLlena<Ferun>, SolicitudLlena<Trozel>,
                                     SolicitudLlena<Wiro>, SolicitudLlena<Yolva>>;
TYPED_TEST_SUITE(ImpresionLegible, Formularios);

} // namespace

TYPED_TEST(ImpresionLegible, TablasDeSieteOMasPuntosYNingunaPalabraMasAnchaQueSuCelda)
{
    if (!HayPdftotext())
        GTEST_SKIP() << "pdftotext no está instalado";
    QTemporaryDir dir;
    // The papers a consultant's printer has.
    for (const QString &papel : {QStringLiteral("Legal"), QStringLiteral("Letter"), QStringLiteral("A4")}) {
        SCOPED_TRACE(papel.toStdString());
        const QString pdf = dir.filePath(papel + QStringLiteral(".pdf"));
        const int partidas = TImpresion::PalabrasPartidas();
        const int recortados = PgTextBoxesClipped();
        QString error;
        ASSERT_TRUE(ImprimirAPdf(this->form, pdf, &error, papel)) << error.toStdString();
        // The pages, for a person to look at, when asked: BRENVIK_PAGINAS_PNG=1 leaves them as
        // testhome/legible_<form>_<suite number>_<paper>-N.png (it takes most of the test's time).
        if (qEnvironmentVariableIsSet("BRENVIK_PAGINAS_PNG")) {
            const QString suite = QString::fromUtf8(::testing::UnitTest::GetInstance()->current_test_suite()->name());
            PaginasAPng(pdf, QStringLiteral("legible_%1_%2_%3").arg(this->form->Codigo, suite.section(QLatin1Char('/'), -1), papel));
        }
        EXPECT_EQ(TImpresion::PalabrasPartidas() - partidas, 0);
        // No box clipped what it was given: no text lost.
        EXPECT_EQ(PgTextBoxesClipped() - recortados, 0);
        EXPECT_EQ(PalabrasPequenas(pdf), QStringList());
    }
}
