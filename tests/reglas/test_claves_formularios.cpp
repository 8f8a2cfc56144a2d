// Stand, sector, area and curtain numbers in every form that has them, typed as a
// consultant types them into the form's grid: a number is one number as the exchange
// file writes it (trimmed, in capitals), so a repeat with blanks or in another case is
// refused like an exact one, a number is stored trimmed, and a rename that reaches rows
// linked to the number asks first and takes them along.
#include "cobafixture.h"
#include "dalufixture.h"
#include "ertivfixture.h"
#include "eskafixture.h"
#include "harpefixture.h"
#include "ilvafixture.h"
#include "jorevfixture.h"
#include "kelufixture.h"
#include "kifofixture.h"
#include "lumofixture.h"
#include "peltofixture.h"
#include "tisafixture.h"
#include "zurifixture.h"

#include <gtest/gtest.h>

namespace {

const QString kConfirmarCambio =
    QStringLiteral("Esta Modificación cambiará todos los campos relacionados ¿Está seguro de modificar este registro?");

// Each form: `clave` types a new row of the key `num` (false when refused), `sufijo` and
// `campo` its dataset and key column, `tablaSql` its table; `hijo` types a row linked to
// the key (a form whose key brings its own companion row types nothing) into `tablaHijo`,
// null for a form without linked rows.
struct ClaveCoba : CobaFixture
{
    static constexpr const char *sufijo = "car", *campo = "num", *tablaSql = "coba_car", *tablaHijo = "coba_act_ral";
    bool clave(const QString &n) { return rodal(n, QStringLiteral("1")); }
    bool hijo(const QString &n) { return raleo(n); }
};

struct ClaveErtiv : ErtivFixture
{
    static constexpr const char *sufijo = "res", *campo = "num", *tablaSql = "ertiv_res", *tablaHijo = "ertiv_car_sue";
    bool clave(const QString &n) { return rodal(n, QStringLiteral("3")); }
    bool hijo(const QString &) { return true; } // its soil row comes with it
};

struct ClaveHarpe : HarpeFixture
{
    static constexpr const char *sufijo = "car", *campo = "num", *tablaSql = "harpe_car", *tablaHijo = "harpe_car_reg";
    bool clave(const QString &n) { return rodal(n, QStringLiteral("3")); }
    bool hijo(const QString &) { return true; } // its regeneration row comes with it
};

struct ClaveZuri : ZuriFixture
{
    static constexpr const char *sufijo = "sec_for", *campo = "num", *tablaSql = "zuri_sec_for", *tablaHijo = "zuri_car_for";
    bool clave(const QString &n) { return rodal(n); }
    bool hijo(const QString &) { return true; } // its forestation row comes with it
};

struct ClaveJorev : JorevFixture
{
    static constexpr const char *sufijo = "car", *campo = "num_area", *tablaSql = "jorev_car",
                                *tablaHijo = "jorev_ant_frag_suelo";
    bool clave(const QString &n) { return agregarArea(n, QStringLiteral("3")); }
    bool hijo(const QString &n) { return fragilidad(n); }
};

struct ClaveTisa : TisaFixture
{
    static constexpr const char *sufijo = "car_bos", *campo = "num", *tablaSql = "tisa_car_bos", *tablaHijo = "tisa_car_sue";
    bool clave(const QString &n) { return rodal(n, QStringLiteral("3")); }
    bool hijo(const QString &n) { return suelo(n); }
};

struct ClaveLumo : LumoFixture
{
    static constexpr const char *sufijo = "car", *campo = "num", *tablaSql = "lumo_car", *tablaHijo = nullptr;
    bool clave(const QString &n) { return rodal(n, QStringLiteral("3")); }
    bool hijo(const QString &) { return true; }
};

struct ClaveKelu : KeluFixture
{
    static constexpr const char *sufijo = "desc", *campo = "num", *tablaSql = "kelu_desc", *tablaHijo = "kelu_fis";
    bool clave(const QString &n)
    {
        return agregar(QStringLiteral("desc"), {{"num", n}, {"sup", "3"}, {"ano", "1998"}, {"esp", "PINO RADIATA"},
                                                {"est_san", "1"}, {"cap", "4"}});
    }
    bool hijo(const QString &n)
    {
        return agregar(QStringLiteral("fis"),
                       {{"num", n}, {"form", "1"}, {"pen", "15"}, {"alt", "320"}, {"exp", "1"}, {"pos", "1"}});
    }
};

struct ClaveDalu : DaluFixture
{
    static constexpr const char *sufijo = "car", *campo = "num", *tablaSql = "dalu_car", *tablaHijo = "dalu_res_gral";
    bool clave(const QString &n) { return rodal(n, QStringLiteral("3")); }
    bool hijo(const QString &) { return true; } // its rows in the per-stand tables come with it
};

struct ClaveIlva : IlvaFixture
{
    static constexpr const char *sufijo = "uso", *campo = "num_sect", *tablaSql = "ilva_uso", *tablaHijo = "ilva_car";
    bool clave(const QString &n) { return sector(n); }
    bool hijo(const QString &n) { return cortina(n, QStringLiteral("1"), QStringLiteral("3")); }
};

struct ClaveEska : EskaFixture
{
    static constexpr const char *sufijo = "ant_des", *campo = "num_sect", *tablaSql = "eska_ant_des", *tablaHijo = "eska_jus";
    bool clave(const QString &n) { return sector(n, QStringLiteral("3")); }
    bool hijo(const QString &n) { return justificacion(n, QStringLiteral("Suelo agrícola")); }
};

struct ClavePelto : PeltoFixture
{
    static constexpr const char *sufijo = "ant_plan", *campo = "num", *tablaSql = "pelto_ant_plan", *tablaHijo = "pelto_car";
    bool clave(const QString &n) { return rodal(n, QStringLiteral("3")); }
    bool hijo(const QString &n) { return poda(n, QStringLiteral("2015"), QStringLiteral("2016")); }
};

// A curtain is named by its sector and number: the number varies here, sector "1".
struct ClaveKifo : KifoFixture
{
    static constexpr const char *sufijo = "car_cort", *campo = "num_cort", *tablaSql = "kifo_car_cort", *tablaHijo = nullptr;
    bool clave(const QString &n) { return cortina(QStringLiteral("1"), n, QStringLiteral("0,5")); }
    bool hijo(const QString &) { return true; }
};

template<class Forma>
class Claves : public Forma
{
protected:
    QStringList guardadas()
    {
        return this->filas(
            QStringLiteral("SELECT %1 FROM %2 ORDER BY rowid").arg(QLatin1String(Forma::campo), QLatin1String(Forma::tablaSql)));
    }
    bool renombrar(const QString &de, const QString &a)
    {
        return this->modificar(QLatin1String(Forma::sufijo), Forma::campo, de, {{Forma::campo, a}});
    }
    std::string dicho() const { return this->dialogos.textos().join(QLatin1Char('\n')).toStdString(); }
};

using Formas = ::testing::Types<ClaveCoba, ClaveErtiv, ClaveHarpe, ClaveZuri, ClaveJorev, ClaveTisa, ClaveLumo, ClaveKelu,
                                ClaveDalu, ClaveIlva, ClaveEska, ClavePelto, ClaveKifo>;
TYPED_TEST_SUITE(Claves, Formas);

// A number typed again with a blank, in another case or exactly passed the duplicate check,
// and the exchange file carried the stand twice.
TYPED_TEST(Claves, UnNumeroRepetidoConBlancosOEnOtraMayusculaSeRechaza)
{
    ASSERT_TRUE(this->clave(QStringLiteral("1"))) << this->dicho();
    ASSERT_TRUE(this->clave(QStringLiteral("1a"))) << this->dicho();
    for (const QString &repetido : {QStringLiteral("1"), QStringLiteral("1 "), QStringLiteral(" 1"), QStringLiteral("1A"),
                                    QStringLiteral("1a\t")}) {
        this->dialogos.boxes.clear();
        EXPECT_FALSE(this->clave(repetido)) << repetido.toStdString();
        EXPECT_FALSE(this->dialogos.textos().isEmpty()) << repetido.toStdString();
    }
    EXPECT_EQ(this->guardadas(), (QStringList{QStringLiteral("1"), QStringLiteral("1a")}));
}

// A number typed with blanks around it was stored with them.
TYPED_TEST(Claves, UnNumeroSeGuardaSinBlancosYUnRenombreNoLoRepite)
{
    ASSERT_TRUE(this->clave(QStringLiteral(" 7 "))) << this->dicho();
    ASSERT_TRUE(this->clave(QStringLiteral("8"))) << this->dicho();
    EXPECT_EQ(this->guardadas(), (QStringList{QStringLiteral("7"), QStringLiteral("8")}));
    this->dialogos.boxes.clear();
    EXPECT_FALSE(this->renombrar(QStringLiteral("8"), QStringLiteral("7 "))) << this->dicho();
    EXPECT_FALSE(this->dialogos.textos().isEmpty());
    EXPECT_EQ(this->guardadas(), (QStringList{QStringLiteral("7"), QStringLiteral("8")}));
}

// A rename that reached rows linked to the number asked nothing (the linked rows passed
// to a repeated number, or a stand's companion row followed unasked).
TYPED_TEST(Claves, UnRenombreConFilasEnlazadasPreguntaYLasLleva)
{
    if (!TypeParam::tablaHijo)
        GTEST_SKIP() << "no rows hang from this key";
    ASSERT_TRUE(this->clave(QStringLiteral("1"))) << this->dicho();
    ASSERT_TRUE(this->hijo(QStringLiteral("1"))) << this->dicho();
    this->dialogos.boxes.clear();
    ASSERT_TRUE(this->renombrar(QStringLiteral("1"), QStringLiteral("5"))) << this->dicho();
    EXPECT_TRUE(this->dialogos.textos().contains(kConfirmarCambio)) << this->dicho();
    const QString sql =
        QStringLiteral("SELECT DISTINCT %1 FROM %2").arg(QLatin1String(TypeParam::campo), QLatin1String(TypeParam::tablaHijo));
    EXPECT_EQ(this->filas(sql), QStringList{QStringLiteral("5")});
}

} // namespace
