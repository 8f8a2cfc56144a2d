// The exchange file of every form with written protection measures: a measure's memo
// holding only blanks or a line break (Enter pressed in the empty memo) writes what an
// empty memo writes.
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
    static constexpr bool nodoSigueASusMemos = true;
    static QStringList memos() { return {QStringLiteral("mepr_inc"), QStringLiteral("meco_inc")}; }
};

struct MemosDalu : DaluFixture
{
    static constexpr bool nodoSigueASusMemos = true;
    static QStringList memos()
    {
        return {QStringLiteral("mepr_plag"), QStringLiteral("meco_plag"), QStringLiteral("mepr_inc"), QStringLiteral("meco_inc")};
    }
};

// Kelu and the generic form write the node's two lines whatever their memos hold.
struct MemosKelu : KeluFixture
{
    static constexpr bool nodoSigueASusMemos = false;
    static QStringList memos() { return MemosDalu::memos(); }
};

struct MemosLumo : LumoFixture
{
    static constexpr bool nodoSigueASusMemos = false;
    static QStringList memos() { return MemosDalu::memos(); }
};

template<class Forma>
class NodosVacios : public Forma
{
};

using Formas = ::testing::Types<MemosTisa, MemosDalu, MemosKelu, MemosLumo>;
TYPED_TEST_SUITE(NodosVacios, Formas);

// A memo of blanks (Enter pressed in the empty memo) gave Tisa and Dalu an empty
// <PROTECCION_RECURSO></PROTECCION_RECURSO> pair that an empty memo does not give.
TYPED_TEST(NodosVacios, MedidasEnBlancoEscribenLoMismoQueMedidasVacias)
{
    Dataset *ppal = this->form->DatasetPpal;
    ASSERT_NE(ppal, nullptr);
    const QStringList memos = TypeParam::memos();
    ppal->Edit();
    for (const QString &memo : memos)
        ppal->FieldByName(memo)->Clear();
    const QString vacias = QString::fromLatin1(this->form->PrepararXML());
    const QString blancos[] = {QStringLiteral("\r\n"), QStringLiteral(" "), QStringLiteral("\n \t\n")};
    for (qsizetype i = 0; i < memos.size(); ++i)
        ASSERT_TRUE(ppal->FieldByName(memos.at(i))->setAsString(blancos[i % 3])) << memos.at(i).toStdString();
    const QString texto = QString::fromLatin1(this->form->PrepararXML());
    EXPECT_EQ(texto, vacias);
    EXPECT_TRUE(texto.contains(QStringLiteral("<FORMULARIO>"))) << texto.toStdString();
    // Where the node follows its memos, blanks leave no pair of it either.
    if (TypeParam::nodoSigueASusMemos) {
        EXPECT_FALSE(texto.contains(QStringLiteral("PROTECCION_RECURSO>"))) << texto.toStdString();
    }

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
