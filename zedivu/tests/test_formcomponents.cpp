// Finding a form's component by name: an object remembered from an earlier search is given
// again only while it still answers to that name, under that root, as that class.
#include "formcomponents.h"

#include "dbedit.h"
#include "dbgrid.h"
#include "table.h"

#include <QLineEdit>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// A form-like tree: the root with two pages, an edit and a table on the first; and a widget
// outside the form.
struct Arbol
{
    std::unique_ptr<QWidget> raiz = std::make_unique<QWidget>();
    std::unique_ptr<QWidget> fuera = std::make_unique<QWidget>();
    QWidget *pagina1 = new QWidget(raiz.get());
    QWidget *pagina2 = new QWidget(raiz.get());
    DBEdit *edit = new DBEdit(pagina1);
    Table *tabla = new Table(pagina1);

    Arbol()
    {
        raiz->setObjectName(QStringLiteral("FormPRUEBA"));
        edit->setObjectName(QStringLiteral("edtNombre"));
        tabla->setObjectName(QStringLiteral("adtPRUEBA_det"));
    }
};

// A change to the tree after `edtNombre` was found, and what a search finds next.
struct CasoRecordado
{
    const char *nombre;
    std::function<void(Arbol &)> cambio;
    // The object expected for "edtNombre" afterwards (null for none).
    std::function<QObject *(Arbol &)> esperado;
};

void PrintTo(const CasoRecordado &c, std::ostream *os)
{
    *os << c.nombre;
}

class ComponenteRecordado : public ::testing::TestWithParam<CasoRecordado>
{
};

TEST_P(ComponenteRecordado, IsSearchedAgainOnceItNoLongerAnswers)
{
    Arbol a;
    const QString nombre = QStringLiteral("edtNombre");
    ASSERT_EQ(findComponent<DBEdit>(a.raiz.get(), nombre), a.edit);
    ASSERT_EQ(findComponent<QLineEdit>(a.raiz.get(), nombre), a.edit);
    GetParam().cambio(a);
    QObject *esperado = GetParam().esperado(a);
    EXPECT_EQ(findComponent<QLineEdit>(a.raiz.get(), nombre), esperado);
    EXPECT_EQ(findComponent<QWidget>(a.raiz.get(), nombre), esperado);
}

// A new edit of that name under the second page.
QObject *otroEdit(Arbol &a)
{
    return a.pagina2->findChild<QLineEdit *>(QStringLiteral("edtNombre"));
}

void crearOtroEdit(Arbol &a)
{
    auto *e = new QLineEdit(a.pagina2);
    e->setObjectName(QStringLiteral("edtNombre"));
}

INSTANTIATE_TEST_SUITE_P(
    Cambios, ComponenteRecordado,
    ::testing::Values(
        CasoRecordado{"SinCambios", [](Arbol &) {}, [](Arbol &a) -> QObject * { return a.edit; }},
        CasoRecordado{"Borrado", [](Arbol &a) { delete a.edit; }, [](Arbol &) -> QObject * { return nullptr; }},
        CasoRecordado{"BorradoYOtroConSuNombre",
                      [](Arbol &a) {
                          delete a.edit;
                          crearOtroEdit(a);
                      },
                      otroEdit},
        CasoRecordado{"Renombrado", [](Arbol &a) { a.edit->setObjectName(QStringLiteral("edtOtro")); },
                      [](Arbol &) -> QObject * { return nullptr; }},
        CasoRecordado{"RenombradoYOtroConSuNombre",
                      [](Arbol &a) {
                          a.edit->setObjectName(QStringLiteral("edtOtro"));
                          crearOtroEdit(a);
                      },
                      otroEdit},
        CasoRecordado{"SacadoDeLaRaiz", [](Arbol &a) { a.edit->setParent(a.fuera.get()); },
                      [](Arbol &) -> QObject * { return nullptr; }},
        // Still under the root, on another page: still found.
        CasoRecordado{"MovidoDentroDeLaRaiz", [](Arbol &a) { a.edit->setParent(a.pagina2); },
                      [](Arbol &a) -> QObject * { return a.edit; }},
        // Its page taken out of the form with it.
        CasoRecordado{"SuPaginaSacadaDeLaRaiz", [](Arbol &a) { a.pagina1->setParent(a.fuera.get()); },
                      [](Arbol &) -> QObject * { return nullptr; }}),
    [](const ::testing::TestParamInfo<CasoRecordado> &info) { return std::string(info.param.nombre); });

TEST(FindComponent, AnotherClassAskedForTheSameName)
{
    Arbol a;
    const QString nombre = QStringLiteral("edtNombre");
    ASSERT_EQ(findComponent<DBEdit>(a.raiz.get(), nombre), a.edit);
    EXPECT_EQ(findComponent<DBGrid>(a.raiz.get(), nombre), nullptr);
    EXPECT_EQ(findComponent<Dataset>(a.raiz.get(), nombre), nullptr);
    EXPECT_EQ(findComponent<QObject>(a.raiz.get(), nombre), a.edit);
    EXPECT_EQ(findComponent<Dataset>(a.raiz.get(), QStringLiteral("adtPRUEBA_det")), a.tabla);
    EXPECT_EQ(findComponent<QWidget>(a.raiz.get(), QStringLiteral("adtPRUEBA_det")), nullptr);
    EXPECT_EQ(findComponent<Table>(a.raiz.get(), QStringLiteral("adtPRUEBA_det")), a.tabla);
    // A grid of that name added later is found as a grid; the edit is still the edit.
    auto *grid = new DBGrid(a.pagina2);
    grid->setObjectName(nombre);
    EXPECT_EQ(findComponent<DBGrid>(a.raiz.get(), nombre), grid);
    EXPECT_EQ(findComponent<DBEdit>(a.raiz.get(), nombre), a.edit);
    EXPECT_EQ(findComponent<DBGrid>(a.raiz.get(), nombre), grid);
}

// Each root remembers its own: the same name under two forms gives each form's object, and
// a root made where a destroyed one was finds its own.
TEST(FindComponent, EachRootRemembersItsOwn)
{
    Arbol a;
    Arbol b;
    const QString nombre = QStringLiteral("edtNombre");
    EXPECT_EQ(findComponent<DBEdit>(a.raiz.get(), nombre), a.edit);
    EXPECT_EQ(findComponent<DBEdit>(b.raiz.get(), nombre), b.edit);
    EXPECT_EQ(findComponent<DBEdit>(a.pagina1, nombre), a.edit);
    EXPECT_EQ(findComponent<DBEdit>(a.pagina2, nombre), nullptr);
    for (int i = 0; i < 20; ++i) {
        Arbol c;
        EXPECT_EQ(findComponent<DBEdit>(c.raiz.get(), nombre), c.edit);
    }
    // The root itself answers to its own name.
    EXPECT_EQ(findComponent<QWidget>(a.raiz.get(), QStringLiteral("FormPRUEBA")), a.raiz.get());
}

} // namespace
