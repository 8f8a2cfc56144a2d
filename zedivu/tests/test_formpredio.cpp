// The `predio` statement of form descriptions: the property section of a request form
// described once. The request forms written with it keep their template databases
// column for column (the golden schemas beside each form).
#include "formdescriptionparser.h"
#include "formtemplate.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// Two levels above the test directory, where plugins/ is found.
QString sourceRoot()
{
    return QDir(QStringLiteral(BRENVIK_TEST_DIR "/../..")).absolutePath();
}

// The CREATE TABLE statements of the form's template, sorted: its tables and columns.
QString schema(const FormDescription &form)
{
    // On failure the error text is returned in place of a schema, so the comparison with the
    // golden file fails and shows the message.
    QList<FormTemplate::Statement> statements;
    QString error;
    if (!FormTemplate::statements(form, statements, &error))
        return error;
    QStringList creates;
    // Only CREATE TABLE statements are kept, matched without regard to case; indexes and other
    // statements do not take part in the comparison.
    for (const auto &s : statements)
        if (s.sql.startsWith(QLatin1String("CREATE TABLE"), Qt::CaseInsensitive))
            creates << s.sql;
    // Sorting makes the result independent of the order the template writes its tables in; the
    // final line feed matches a golden file that ends in one.
    creates.sort();
    return creates.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

} // namespace

class RequestFormSchema : public ::testing::TestWithParam<const char *>
{
};

TEST_P(RequestFormSchema, KeepsTheColumnsOfItsTemplate)
{
    // Each code names a directory under plugins/requests holding <code>.form and
    // tests/<code>.schema.
    const QString code = QString::fromLatin1(GetParam());
    const QString dir = sourceRoot() + QStringLiteral("/plugins/requests/") + code;
    QStringList errors;
    const auto form = FormDescriptionParser::parseFile(dir + QLatin1Char('/') + code + QStringLiteral(".form"), &errors);
    ASSERT_TRUE(form) << errors.join(QLatin1Char('\n')).toStdString();
    QFile golden(dir + QStringLiteral("/tests/") + code + QStringLiteral(".schema"));
    // When the golden file cannot be opened, the current schema is printed, ready to be saved as
    // that file.
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly)) << schema(*form).toStdString();
    // Compared as std::string so a failure prints both texts.
    EXPECT_EQ(schema(*form).toStdString(), QString::fromUtf8(golden.readAll()).toStdString());
}

INSTANTIATE_TEST_SUITE_P(Requests, RequestFormSchema, ::testing::Values("dorvo", "ferun", "wiro"));

namespace {

// Builds a minimal description: main table abc, the property columns with the suffix put after
// each name ("nom_pre text 50" with suffix "2" becomes "nom_pre2 text 50"), the predio statement
// with its options, an empty first page, then the "Predio" and "Personas" pages that call predio
// property and predio persons.
std::optional<FormDescription> parsePredio(const QString &options, const QString &suffix, QStringList *errors)
{
    const QString s = suffix;
    QString text = QStringLiteral("form ABC\ntable abc main\n  id autoinc\n  id_pre integer\n  fec datetime\n  ciu text 50\n  fir integer\n");
    for (const char *f : {"cod_pre integer", "nom_pre text 50", "com text 6", "prv text 6", "reg text 6", "sup float", "sup_afe float", "via memo"}) {
        const QString column = QString::fromLatin1(f);
        // The column name ends at the first blank; the suffix goes between the name and its type.
        const int blank = column.indexOf(QLatin1Char(' '));
        text += QStringLiteral("  ") + column.left(blank) + s + column.mid(blank) + QLatin1Char('\n');
    }
    const QString at = s.isEmpty() ? QString() : QStringLiteral(" suffix=") + s;
    // %2 appears three times and each takes the same " suffix=..." text, so the statement and both
    // page calls name the same suffix; with no suffix it is empty.
    text += QStringLiteral("predio %1%2\npage\npage \"Predio\"\n  predio property%2\npage \"Personas\"\n  predio persons%2\n").arg(options, at);
    // The request part is placed only in the unsuffixed form.
    if (s.isEmpty())
        text += QStringLiteral("  predio request\n");
    return FormDescriptionParser::parse(text, QStringLiteral("abc.form"), errors);
}

QString columnsOf(const FormDescription &form, const QString &table)
{
    const TableDescription *t = form.table(table);
    if (!t)
        return QStringLiteral("(no table)");
    QStringList names;
    for (const ColumnDescription &c : t->columns)
        names << (c.type == FieldType::Text && c.kind == ColumnDescription::Kind::Data ? QStringLiteral("%1:%2").arg(c.name).arg(c.size) : c.name);
    return names.join(QLatin1Char(' '));
}

// Depth-first over the controls and their children; the first control with that name wins, and the
// pointer refers into the form's own lists.
const ControlDescription *control(const QList<ControlDescription> &controls, const QString &name)
{
    for (const ControlDescription &c : controls) {
        if (c.name == name)
            return &c;
        if (const ControlDescription *inner = control(c.children, name))
            return inner;
    }
    return nullptr;
}

// Lists the grid fields of the first control with that name on any page; a control that is not a
// grid gives an empty string, and no such control gives "(no grid)".
QString gridOf(const FormDescription &form, const QString &name)
{
    for (const PageDescription &p : form.pages)
        if (const ControlDescription *c = control(p.controls, name)) {
            QStringList fields;
            for (const GridColumnDescription &g : c->grid.columns)
                fields << g.field;
            return fields.join(QLatin1Char(' '));
        }
    return QStringLiteral("(no grid)");
}

} // namespace

TEST(PredioStatement, WritesTheTablesListsAndControlsItsOptionsAsk)
{
    const struct
    {
        const char *options;
        const char *suffix;
        // Each case gives the tables, then the columns of the owners' and the representatives'
        // tables, then the fields of the owners' grid and of its natural-person and
        // juridical-person grids.
        const char *tables; // present tables, then absent ones after "|"
        const char *pro, *rep, *proGrid, *proNat, *proJur;
    } cases[] = {
        {"", "", "abc_rol abc_con abc_cer abc_pro abc_rep|abc_coo abc_rol_con",
         "id rut dv:1 nom:60 pat:60 mat:60 dom:80 ciu:60 com:6 com_look fono:30 firm sexo",
         "id rut dv:1 nom:60 pat:60 mat:60 dom:80 ciu:60 com:6 com_look fono:30 firm sexo",
         "firm rut dv nom pat mat sexo dom com_look ciu fono", "nom pat mat rut dv dom com_look ciu fono",
         "nom rut dv dom com_look ciu fono"},
        {"coo rol_con usuf rutfirst fono=50 juridical=pat", "2", "abc_coo2 abc_rol2 abc_rol_con2 abc_pro2 abc_rep2|abc_coo abc_pro",
         "id rut dv:1 nom:60 pat:60 mat:60 dom:80 ciu:60 com:6 com_look fono:50 firm sexo usuf",
         "id rut dv:1 nom:60 pat:60 mat:60 dom:80 ciu:60 com:6 com_look fono:50 firm sexo",
         "firm usuf rut dv nom pat mat sexo dom com_look ciu fono", "rut dv nom pat mat dom com_look ciu fono",
         "pat rut dv dom com_look ciu fono"},
        {"id_pre fono=none reponly", "", "abc_pro abc_rep|abc_coo",
         "id id_pre rut dv:1 nom:60 pat:60 mat:60 dom:80 ciu:60 com:6 com_look fono:30 sexo",
         "id id_pre rut dv:1 nom:60 pat:60 mat:60 dom:80 ciu:60 com:6 com_look sexo",
         "rut dv nom pat mat dom com_look ciu fono", "nom pat mat rut dv dom com_look ciu fono", "nom rut dv dom com_look ciu fono"},
    };
    // The cases cover the defaults; coo and rol_con adding their tables with suffix 2; fono=50
    // widening fono; usuf adding a column to the owners' only; rutfirst putting rut first in the
    // natural grid; juridical=pat using pat in the juridical grid; and id_pre, fono=none and
    // reponly together.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.options);
        const QString s = QString::fromLatin1(c.suffix);
        QStringList errors;
        const auto form = parsePredio(QString::fromLatin1(c.options), s, &errors);
        ASSERT_TRUE(form) << errors.join(QLatin1Char('\n')).toStdString();
        // The table list splits at "|": the names before it must exist, the names after it must
        // not.
        const QStringList parts = QString::fromLatin1(c.tables).split(QLatin1Char('|'));
        for (const QString &t : parts[0].split(QLatin1Char(' ')))
            EXPECT_NE(form->table(t), nullptr) << t.toStdString();
        for (const QString &t : parts[1].split(QLatin1Char(' ')))
            EXPECT_EQ(form->table(t), nullptr) << t.toStdString();
        EXPECT_EQ(columnsOf(*form, QStringLiteral("abc_pro") + s).toStdString(), c.pro);
        EXPECT_EQ(columnsOf(*form, QStringLiteral("abc_rep") + s).toStdString(), c.rep);
        EXPECT_EQ(gridOf(*form, QStringLiteral("dbgABC_pro") + s).toStdString(), c.proGrid);
        EXPECT_EQ(gridOf(*form, QStringLiteral("dbgABC_pro") + s + QStringLiteral("_nat")).toStdString(), c.proNat);
        EXPECT_EQ(gridOf(*form, QStringLiteral("dbgABC_pro") + s + QStringLiteral("_jur")).toStdString(), c.proJur);
        // The representatives' juridical grid is the owners' one without fono, e.g. "nom rut dv
        // dom com_look ciu" by default.
        EXPECT_EQ(gridOf(*form, QStringLiteral("dbgABC_rep") + s + QStringLiteral("_jur")).toStdString(),
                  QString::fromLatin1(c.proJur).remove(QStringLiteral(" fono")).toStdString());
        // The property's own controls carry the suffix; the locality lists exist once.
        for (const QString &name : {QStringLiteral("btnLlenarPredio"), QStringLiteral("dbe_nom_pre"), QStringLiteral("dbl_com"),
                                    QStringLiteral("dbl_reg"), QStringLiteral("dbe_sup_afe"), QStringLiteral("dbm_via")})
            EXPECT_NE(control(form->pages[1].controls, name + s), nullptr) << name.toStdString();
        // The locality lists take no suffix and are looked up under their plain names in every
        // case.
        for (const char *list : {"qryComunas", "qryProvincias", "qryRegiones"})
            EXPECT_NE(form->query(QLatin1String(list)), nullptr);
        // The signatory list belongs to the first property.
        const QueryDescription *firma = form->query(QStringLiteral("adqNom_firma"));
        // Only the unsuffixed form defines the signatory list.
        EXPECT_EQ(firma != nullptr, s.isEmpty());
        if (firma) {
            // Its query joins the representatives with the owners unless reponly was given.
            EXPECT_EQ(firma->sql.contains(QLatin1String("FROM abc_rep r, abc_pro p")), !QString::fromLatin1(c.options).contains(QLatin1String("reponly")))
                << firma->sql.toStdString();
        }
    }
}

TEST(PredioStatement, LinksEveryTableToItsPropertyRowWithIdPre)
{
    QStringList errors;
    // coo and rol_con are asked for so that all seven tables exist and can be checked for the
    // link.
    const auto form = parsePredio(QStringLiteral("id_pre coo rol_con"), QString(), &errors);
    ASSERT_TRUE(form) << errors.join(QLatin1Char('\n')).toStdString();
    for (const char *t : {"abc_coo", "abc_rol", "abc_rol_con", "abc_con", "abc_cer", "abc_pro", "abc_rep"}) {
        const TableDescription *table = form->table(QLatin1String(t));
        ASSERT_NE(table, nullptr) << t;
        EXPECT_EQ(table->master, QStringLiteral("abc"));
        EXPECT_EQ(table->detailFields, QStringLiteral("id_pre"));
        EXPECT_NE(table->column(QStringLiteral("id_pre")), nullptr);
    }
}

// The persons' groups: their own titles, or the owners' and then the representatives'
// given in the page ("Productor o Comerciante" in the dead-alerce requests).
TEST(PredioStatement, PersonsGroupsTakeTheTitlesThePageGives)
{
    // Returns the parser's errors instead of captions when parsing fails, so a mismatch shows why.
    const auto titulos = [](const QString &persons) {
        QStringList errors;
        const auto form = FormDescriptionParser::parse(
            QStringLiteral("form ABC\ntable abc main\n  id autoinc\npredio\npage\npage \"Personas\"\n  ") + persons + QLatin1Char('\n'),
            QStringLiteral("abc.form"), &errors);
        QStringList grupos;
        if (!form)
            return errors;
        for (const ControlDescription &c : form->pages[1].controls)
            if (c.kind == ControlDescription::Kind::Group)
                grupos << c.caption;
        return grupos;
    };
    // With no titles both defaults are used, one title replaces only the owners' group, and two
    // replace both; captions keep their surrounding blanks.
    EXPECT_EQ(titulos(QStringLiteral("predio persons")), (QStringList{QStringLiteral(" Propietarios "), QStringLiteral(" Representantes Legales ")}));
    EXPECT_EQ(titulos(QStringLiteral("predio persons \" Dueños \"")), (QStringList{QStringLiteral(" Dueños "), QStringLiteral(" Representantes Legales ")}));
    EXPECT_EQ(titulos(QStringLiteral("predio persons \" Propietarios \" \" Productor o Comerciante \"")),
              (QStringList{QStringLiteral(" Propietarios "), QStringLiteral(" Productor o Comerciante ")}));
}

TEST(PredioStatement, RefusesWhatItCannotWrite)
{
    const struct
    {
        const char *text;
        const char *message;
    } cases[] = {
        {"form ABC\npredio\n", "predio va después de la tabla principal"},
        {"form ABC\ntable abc main\n  id autoinc\npredio fono=40\n", "fono= es 30, 50 o none"},
        {"form ABC\ntable abc main\n  id autoinc\npredio juridical=mat\n", "juridical= es nom o pat"},
        {"form ABC\ntable abc main\n  id autoinc\npredio\npredio\n", "ya hay un predio"},
        {"form ABC\ntable abc main\n  id autoinc\npage\n  predio persons\n", "falta la instrucción predio antes de las páginas"},
        {"form ABC\ntable abc main\n  id autoinc\npredio\npage\n  predio persons suffix=2\n", "falta la instrucción predio suffix=2"},
        {"form ABC\ntable abc main\n  id autoinc\npredio\npage\n  predio owners\n", "property, persons o request"},
    };
    for (const auto &c : cases) {
        QStringList errors;
        // Each text must be refused and the joined errors must contain the message; the texts are
        // decoded as UTF-8 because the messages carry accents.
        EXPECT_FALSE(FormDescriptionParser::parse(QString::fromUtf8(c.text), QStringLiteral("abc.form"), &errors)) << c.text;
        EXPECT_TRUE(errors.join(QLatin1Char('\n')).contains(QString::fromUtf8(c.message))) << errors.join(QLatin1Char('\n')).toStdString();
    }
}
