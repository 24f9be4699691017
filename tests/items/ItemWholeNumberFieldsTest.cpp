// The item editor's whole-number fields read at Save what was typed, in every locale: the
// number it is, or a refusal that names the field and its range, never a part of the text.
#include "items/ItemEditor.h"
#include "items/ItemEditorForm.h"
#include "items/ItemEditorTestSupport.h"

#include <QLabel>
#include <QLineEdit>

namespace {

class ItemWholeNumberFieldsTest : public ItemEditorFixture
{
};

TEST_F(ItemWholeNumberFieldsTest, TypedWholeNumbersAreStoredOrRefusedInEveryLocale)
{
    struct Case
    {
        const char *text;
        Number stored; // missing where the text is refused
        bool refused;
    };
    // The upper limit is 2147483647, so 3000000000 is refused. An empty field is not an error and
    // stores a missing value, while -0 stores plain zero.
    const Case cases[] = {
        {"2.5", {}, true},
        {"1e3", {}, true},
        {"3000000000", {}, true},
        {"-0", 0.0, false},
        {"+12", 12.0, false},
        {"-3", {}, true},
        {"\u0661\u0662\u0663", 123.0, false}, // Arabic-Indic digits
        {"\uff11\uff12\uff13", 123.0, false}, // full-width digits
        {"1\u0662\uff13", {}, true},          // digits of three scripts
        {"12abc", {}, true},
        {"", {}, false},
        {" 2147483647 ", 2147483647.0, false},
    };
    // In de_DE the dot groups digits, so a lenient reading could take 2.5 for 25. Every text must
    // give the same result in all four locales.
    for (const char *localeName : {"en_US", "de_DE", "fr_FR", "ja_JP"}) {
        m_locale.setLocale(QLocale(QString::fromLatin1(localeName)));
        for (const bool warranty : {false, true}) {
            for (const Case &c : cases) {
                SCOPED_TRACE(std::string(localeName) +
                             (warranty ? " warranty term " : " quantity ") + c.text);
                const auto item = addItem(QStringLiteral("Lamp"));
                Number &member = warranty ? item->warrantyTerm : item->quantity;
                // No case expects 7, so a 7 after Save proves that a refused text left the item
                // alone, and an accepted one must replace it.
                member = 7.0;
                ItemEditor editor;
                editor.setAssetRecord(item);
                editor.setValues();
                ItemEditorForm *form = editor.form();
                QLineEdit *field = warranty ? form->warrantyTerm() : form->quantity();
                field->setText(QString::fromUtf8(c.text));
                // Counted before the click, so the wait below is for the save this click starts
                // and not for an earlier one.
                const qsizetype saves = store().lastSaveLog.size();
                editor.saveButtonClick();
                if (c.refused) {
                    // The editor is never shown here, so isVisible() would be false either way.
                    // isHidden() reports the label's own state.
                    ASSERT_FALSE(form->errorLabel()->isHidden());
                    const QString error = form->errorLabel()->text();
                    EXPECT_TRUE(error.contains(warranty ? "warranty term" : "quantity"))
                        << error.toStdString();
                    EXPECT_TRUE(error.contains(m_locale.locale().toString(qint64(2147483647))))
                        << error.toStdString();
                    EXPECT_EQ(member, Number(7.0));
                } else {
                    EXPECT_TRUE(form->errorLabel()->isHidden())
                        << form->errorLabel()->text().toStdString();
                    waitForSaveAfter(saves);
                    EXPECT_EQ(member, c.stored);
                    // Needed besides the comparison because -0.0 == 0.0 is true. Only the sign bit
                    // shows that the minus of -0 was dropped.
                    EXPECT_FALSE(std::signbit(member.value_or(0)));
                }
            }
        }
    }
}

} // namespace
