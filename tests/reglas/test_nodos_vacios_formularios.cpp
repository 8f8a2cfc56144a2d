// The exchange file of every form with written protection measures: a measure's memo
// holding only blanks or a line break (Enter pressed in the empty memo) writes nothing,
// and a node left without any child is left out with it.
#include "dalufixture.h"
#include "kelufixture.h"
#include "lumofixture.h"
#include "tisafixture.h"

#include "dataset.h"
#include "field.h"

#include <gtest/gtest.h>

namespace {

// `memos`: the main record's fields of the measures that PROTECCION_RECURSO carries.
struct MemosTisa : TisaFixture
{
    static QStringList memos() { return {QStringLiteral("mepr_inc"), QStringLiteral("meco_inc")}; }
};

struct MemosDalu : DaluFixture
{
    static QStringList memos()
    {
        return {QStringLiteral("mepr_plag"), QStringLiteral("meco_plag"), QStringLiteral("mepr_inc"), QStringLiteral("meco_inc")};
    }
};

struct MemosKelu : KeluFixture
{
    static QStringList memos() { return MemosDalu::memos(); }
};

struct MemosLumo : LumoFixture
{
    static QStringList memos() { return MemosDalu::memos(); }
};

template<class Forma>
class NodosVacios : public Forma
{
};

using Formas = ::testing::Types<MemosTisa, MemosDalu, MemosKelu, MemosLumo>;
TYPED_TEST_SUITE(NodosVacios, Formas);

// A memo of blanks gave an empty <PROTECCION_RECURSO></PROTECCION_RECURSO> pair.
TYPED_TEST(NodosVacios, MedidasEnBlancoNoDejanUnNodoVacio)
{
    Dataset *ppal = this->form->DatasetPpal;
    ASSERT_NE(ppal, nullptr);
    const QStringList memos = TypeParam::memos();
    const QString blancos[] = {QStringLiteral("\r\n"), QStringLiteral(" "), QStringLiteral("\n \t\n")};
    ppal->Edit();
    for (qsizetype i = 0; i < memos.size(); ++i)
        ASSERT_TRUE(ppal->FieldByName(memos.at(i))->setAsString(blancos[i % 3])) << memos.at(i).toStdString();
    const QString texto = QString::fromLatin1(this->form->PrepararXML());
    EXPECT_FALSE(texto.contains(QStringLiteral("PROTECCION_RECURSO>"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("<FORMULARIO>"))) << texto.toStdString();

    // One measure written keeps the node, with that measure alone.
    ASSERT_TRUE(ppal->FieldByName(memos.first())->setAsString(QStringLiteral(" Cortafuegos de 10 m\r\n")));
    const QString conMedida = QString::fromLatin1(this->form->PrepararXML());
    EXPECT_TRUE(conMedida.contains(QStringLiteral("<PROTECCION_RECURSO>"))) << conMedida.toStdString();
    // A memo's own text keeps its case in some writers, the field's is in capitals in others.
    EXPECT_TRUE(conMedida.contains(QStringLiteral(">CORTAFUEGOS DE 10 M</PROTECCION_RECURSO."), Qt::CaseInsensitive))
        << conMedida.toStdString();
    ppal->Cancel();
}

} // namespace
