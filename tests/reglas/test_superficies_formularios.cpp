// Surfaces split into parts, in every form that splits one, typed as a consultant types
// the row: no surface is negative and no part exceeds its total. And a surface typed in a
// plain edit of a plan's main record is refused negative when the edit is left, before
// Save or Print could keep it.
#include "eskafixture.h"
#include "kelufixture.h"
#include "zurifixture.h"

#include "dbedit.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {

// `partes` types a row whose surface `total` holds the part `parte`; false when refused.
struct PartesZuri : ZuriFixture
{
    // The forestation's total asked to be paid and its part above 100%.
    bool partes(const QString &total, const QString &parte)
    {
        return rodal(QStringLiteral("1"))
               && ModificarFila(tabla(QStringLiteral("car_for")), "num", QStringLiteral("1"),
                                {{"sup_for", "10"}, {"sup_bon_total", total}, {"sup_bon_may_100", parte}, {"ano_plan", "2021"},
                                 {"esp", "Pino radiata (Pinus radiata)"}, {"tip_planta", "1"}, {"den_ini", "1600"},
                                 {"den_actual", "1100"}, {"cercos", "0"}, {"cerco_repara", "0"}});
    }
};

struct PartesEska : EskaFixture
{
    // The sector's classified surface and the part to release.
    bool partes(const QString &total, const QString &parte)
    {
        return agregar(QStringLiteral("ant_des"), {{"num_sect", "1"}, {"sup_cal", total}, {"sup_des", parte}, {"cap", "4"},
                                                   {"sue", "1"}, {"veg", "1"}});
    }
};

template<class Forma>
class PartesDeSuperficie : public Forma
{
};

using Formas = ::testing::Types<PartesZuri, PartesEska>;
TYPED_TEST_SUITE(PartesDeSuperficie, Formas);

// A negative part (">100%" = -1) or a part beyond its total reached the exchange file.
TYPED_TEST(PartesDeSuperficie, NingunaParteEsNegativaNiSuperaSuTotal)
{
    struct Caso
    {
        const char *total;
        const char *parte;
        bool aceptado;
    };
    for (const Caso &c : {Caso{"3", "-1", false}, Caso{"3", "4", false}, Caso{"3", "3,01", false}, Caso{"-3", "1", false},
                          Caso{"3", "3", true}, Caso{"3", "1,5", true}}) {
        SCOPED_TRACE(std::string(c.total) + " / " + c.parte);
        this->abrirDocumento();
        this->dialogos.boxes.clear();
        EXPECT_EQ(this->partes(QLatin1String(c.total), QLatin1String(c.parte)), c.aceptado)
            << this->dialogos.textos().join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(this->dialogos.textos().isEmpty(), c.aceptado);
    }
}

class SuperficiePrincipal : public KeluFixture, public ::testing::WithParamInterface<const char *>
{
};

// A negative surface typed in a plain edit of the plan's main record was kept through
// Tab, Save and Print.
TEST_P(SuperficiePrincipal, NegativaSeRechazaAlDejarElCampo)
{
    Field *campo = form->DatasetPpal->FieldByName(QLatin1String(GetParam()));
    DBEdit *edit = nullptr;
    for (DBEdit *e : form->findChildren<DBEdit *>())
        if (e->field() == campo)
            edit = e;
    ASSERT_NE(edit, nullptr);
    const QVariant antes = campo->Value();
    dialogos.boxes.clear();
    edit->clear();
    QTest::keyClicks(edit, QStringLiteral("-5"));
    // What Save and Print do first: the text still being typed goes into the fields.
    EXPECT_FALSE(form->TerminarEdiciones());
    EXPECT_EQ(campo->Value(), antes);
    ASSERT_EQ(dialogos.textos().size(), 1);
    const QString mensaje = dialogos.textos().first();
    EXPECT_TRUE(mensaje.contains(campo->DisplayLabel())) << mensaje.toStdString();
    EXPECT_TRUE(mensaje.contains(QStringLiteral("no puede contener valores negativos"))) << mensaje.toStdString();

    // Zero and a positive surface are taken.
    for (const char *valor : {"0", "12,5"}) {
        edit->selectAll();
        QTest::keyClicks(edit, QLatin1String(valor));
        EXPECT_TRUE(form->TerminarEdiciones()) << valor;
        EXPECT_EQ(campo->AsString(), QLatin1String(valor));
    }
}

INSTANTIATE_TEST_SUITE_P(Kelu, SuperficiePrincipal, ::testing::Values("uso_rec_pla", "uso_rec_bos", "sue_for", "sue_ref"));

} // namespace
