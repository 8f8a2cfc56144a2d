// The "other" dialog: the code it gives, what it appends and what the user types.
#include "entrada/tformselotro.h"

#include "entrada/ventanaentrada.h"
#include "registroprueba.h"
#include "util_bbdd.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class SelOtro : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        app = CopiarProgramaConstruido(dir.path());
    }

    // Opens the dialog for kind `tipo`, types `texto` and confirms (null: cancels).
    QStringList levantar(const QString &tipo, const char *texto)
    {
        AlAbrirModal([this, texto](QDialog *d) {
            auto *v = static_cast<TformSelOtro *>(d);
            // Two blanks are typed first and the state of Aceptar is recorded, so a test can check
            // that blank-only input cannot be confirmed. The field is then cleared before the real
            // text goes in.
            okConBlancos = (Teclear(v->Otro, QStringLiteral("  ")), v->btnAceptar->isEnabled());
            v->Otro->clear();
            if (!texto) {
                v->btnCancelar->click();
                return;
            }
            Teclear(v->Otro, QString::fromUtf8(texto));
            v->btnAceptar->click();
        });
        // The dialog works on these same lists. The tests expect {upper-cased text, new code} back
        // and both appended to claves and textos, or an empty list with nothing appended on
        // cancel.
        return LevantaFormOtro(claves, textos, tipo);
    }

    QTemporaryDir dir;
    QString app;
    QStringList claves{QStringLiteral("1"), QStringLiteral("99")};
    QStringList textos{QStringLiteral("Bosque"), QStringLiteral("OTRO")};
    // This starts true, so a test expecting false also fails when the hook never ran.
    bool okConBlancos = true;
};

TEST_F(SelOtro, PrimeraEntradaMenosUnoYEnMayusculas)
{
    // With no stored rows of this kind, the first code is -1. The typed text returns upper-cased,
    // accented letters included.
    EXPECT_EQ(levantar(QStringLiteral("tceEspecie"), "ñirre de la señora"),
              (QStringList{QStringLiteral("ÑIRRE DE LA SEÑORA"), QStringLiteral("-1")}));
    EXPECT_FALSE(okConBlancos);
    EXPECT_EQ(claves.last(), QStringLiteral("-1"));
    EXPECT_EQ(textos.last(), QStringLiteral("ÑIRRE DE LA SEÑORA"));
}

TEST_F(SelOtro, SiguienteEntradaUnoMenosQueLaMenorDeSuTipo)
{
    // Worked example: tceEspecie already holds -1 and -4, so the next code is -4 - 1 = -5. The -9
    // belongs to tceUsoActual and is ignored, and tceFauna, which has none, gets -1.
    ASSERT_FALSE(Operacion(RutaBDPpal(),
                           QStringLiteral("INSERT INTO otros VALUES (-1, 'A', 'tceEspecie'), (-4, 'B', 'tceEspecie'), "
                                          "(-9, 'C', 'tceUsoActual')")));
    ASSERT_FALSE(UltimoErrorBBDD().isValid());
    EXPECT_EQ(levantar(QStringLiteral("tceEspecie"), "x").value(1), QStringLiteral("-5"));
    EXPECT_EQ(levantar(QStringLiteral("tceFauna"), "x").value(1), QStringLiteral("-1"));
}

TEST_F(SelOtro, CancelarNoAgregaNada)
{
    EXPECT_TRUE(levantar(QStringLiteral("tceEspecie"), nullptr).isEmpty());
    EXPECT_EQ(claves.size(), 2);
    EXPECT_EQ(textos.size(), 2);
}

// Fault: a description pasted over the register's 100 characters was cut without a word.
// It is kept whole, shown as refused, and cannot be accepted until it is shortened.
TEST_F(SelOtro, UnaDescripcionDemasiadoLargaSeMuestraEnteraYNoSeAcepta)
{
    // The dialog is built directly, with no modal hook, so its field and button are checked
    // without opening it.
    TformSelOtro v;
    const QString larga = QString(120, QLatin1Char('A'));
    v.Otro->insert(larga);
    EXPECT_EQ(v.Otro->text(), larga);
    EXPECT_FALSE(v.btnAceptar->isEnabled());
    EXPECT_EQ(v.Otro->toolTip(), QStringLiteral("El campo \"Otro\" admite hasta 100 caracteres y el texto tiene 120"));
    // Exactly 100 characters is accepted, and the refusal tooltip is cleared.
    v.Otro->setText(larga.left(100));
    EXPECT_TRUE(v.btnAceptar->isEnabled());
    EXPECT_TRUE(v.Otro->toolTip().isEmpty());
}

TEST_F(SelOtro, Textos)
{
    TformSelOtro v;
    EXPECT_EQ(v.windowTitle(), QStringLiteral("Ingreso del \"Otro\""));
    EXPECT_EQ(v.btnAceptar->text(), QStringLiteral("Aceptar"));
    EXPECT_EQ(v.btnCancelar->text(), QStringLiteral("Cancelar"));
}

} // namespace
