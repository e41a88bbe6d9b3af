/*
 * Checks what Qt ends up with after the ui helpers have run: resolved font faces, palette colours,
 * button texts, a date format and drawn icons. The parameterised suites pass a small case struct
 * to one shared test body, and the struct's PrintTo names the case in failure output. Fonts,
 * translations and the default locale belong to the whole application, so a test that depends on
 * one of them sets it up itself and can run alone.
 */
#include "platform/ui/look.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QFontInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>

// The same printer as the other test folders use, so failures show texts, not bytes.
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace {

struct FaceCase
{
    const char *requested;
    // Matched as a part of the resolved family name, so "UKai" accepts a family such as "AR PL
    // UKai CN".
    const char *installedPart;

    friend void PrintTo(const FaceCase &c, std::ostream *os) { *os << c.requested; }
};

class WindowsFaces : public testing::TestWithParam<FaceCase>
{
};

// Without the substitution fontconfig would hand out whatever face it likes best for an unknown name.
TEST_P(WindowsFaces, ResolveToTheInstalledFaceOfTheirStyle)
{
    ui::installFonts();
    QLabel label;
    label.setFont(ui::font(QString::fromUtf8(GetParam().requested), 12));

    // QFontInfo tells which face was really matched, while QFont::family() would only give back
    // the requested name.
    EXPECT_TRUE(QFontInfo(label.font()).family().contains(QLatin1String(GetParam().installedPart)))
        << QFontInfo(label.font()).family().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Look, WindowsFaces,
                         testing::Values(FaceCase{"楷体_GB2312", "UKai"}, FaceCase{"宋体", "UMing"}));

TEST(Look, HeadingsAreEighteenPointBoldKai)
{
    ui::installFonts();
    const QFontInfo heading(ui::headingFont());
    EXPECT_TRUE(heading.family().contains(QLatin1String("UKai"))) << heading.family().toStdString();
    EXPECT_EQ(heading.pointSize(), 18);
    EXPECT_TRUE(heading.bold());
}

struct EntryCase
{
    const char *kind;
    // A factory instead of a widget: the test needs two untouched ones, and a widget cannot be
    // built before the QApplication exists.
    std::function<std::unique_ptr<QWidget>()> make;
    QPalette::ColorRole background;
    QPalette::ColorRole text;

    friend void PrintTo(const EntryCase &c, std::ostream *os) { *os << c.kind; }
};

class EntryStyle : public testing::TestWithParam<EntryCase>
{
};

TEST_P(EntryStyle, PutsRedOrPlainTextOnTheToolTipBackground)
{
    const std::unique_ptr<QWidget> red = GetParam().make();
    const std::unique_ptr<QWidget> plain = GetParam().make();
    // Both expected colours are read before styling; read afterwards, the plain text would be
    // compared with itself.
    const QColor toolTipBase = red->palette().color(QPalette::ToolTipBase);
    const QColor plainText = plain->palette().color(GetParam().text);

    ui::styleEntry(red.get());
    ui::styleEntry(plain.get(), ui::EntryText::Plain);

    EXPECT_EQ(red->palette().color(GetParam().background), toolTipBase);
    EXPECT_EQ(red->palette().color(GetParam().text), QColor(Qt::red));
    EXPECT_EQ(plain->palette().color(GetParam().background), toolTipBase);
    EXPECT_EQ(plain->palette().color(GetParam().text), plainText);
}

template <typename Widget> std::unique_ptr<QWidget> make()
{
    return std::make_unique<Widget>();
}

std::unique_ptr<QWidget> listOnlyCombo()
{
    return std::make_unique<QComboBox>();
}

std::unique_ptr<QWidget> editableCombo()
{
    auto combo = std::make_unique<QComboBox>();
    combo->setEditable(true);
    return combo;
}

// The list-only combo box is checked on its button roles, the editable one on the roles of a text
// field.
INSTANTIATE_TEST_SUITE_P(
    Look, EntryStyle,
    testing::Values(EntryCase{"line edit", make<QLineEdit>, QPalette::Base, QPalette::Text},
                    EntryCase{"list-only combo box", listOnlyCombo, QPalette::Button, QPalette::ButtonText},
                    EntryCase{"editable combo box", editableCombo, QPalette::Base, QPalette::Text},
                    EntryCase{"list box", make<QListWidget>, QPalette::Base, QPalette::Text},
                    EntryCase{"text box of several lines", make<QPlainTextEdit>, QPalette::Base,
                              QPalette::Text}));

TEST(Look, MessageBoxButtonsReadChineseAfterTheTranslationsAreInstalled)
{
    ASSERT_TRUE(ui::installChineseTranslations(*QCoreApplication::instance()));
    // A repeated installation must report success too.
    ASSERT_TRUE(ui::installChineseTranslations(*QCoreApplication::instance()));

    QMessageBox box(QMessageBox::Warning, QString(), QString(), QMessageBox::Ok | QMessageBox::Cancel);

    EXPECT_EQ(box.button(QMessageBox::Ok)->text(), QStringLiteral("确定"));
    EXPECT_EQ(box.button(QMessageBox::Cancel)->text(), QStringLiteral("取消"));
}

TEST(Look, TheChineseLocaleWritesShortDatesYearFirst)
{
    // Starting from the C locale makes sure the date format comes from the call below and not from
    // the machine's settings or an earlier test.
    QLocale::setDefault(QLocale::c());

    ui::useChineseLocale();

    EXPECT_EQ(QLocale().toString(QDate(2007, 11, 22), QLocale::ShortFormat), QStringLiteral("2007/11/22"));
}

struct IconCase
{
    const char *name;
    QIcon (*draw)();

    friend void PrintTo(const IconCase &c, std::ostream *os) { *os << c.name; }
};

class DrawnIcons : public testing::TestWithParam<IconCase>
{
};

TEST_P(DrawnIcons, HaveAVisiblePictureAtTreeAndToolbarSizes)
{
    const QIcon icon = GetParam().draw();
    for (const int size : {16, 24}) {
        const QImage image = icon.pixmap(size, size).toImage();
        // QIcon may return a pixmap smaller than asked for; stopping here keeps the pixel loop
        // inside the image.
        ASSERT_EQ(image.size(), QSize(size, size));
        int opaque = 0;
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x)
                opaque += image.pixelColor(x, y).alpha() > 128 ? 1 : 0;
        }
        // More than a tenth of the pixels must have an alpha above 128: at 16 that is 256 / 10 =
        // 25, so at least 26, and at 24 it is 576 / 10 = 57, so at least 58.
        EXPECT_GT(opaque, size * size / 10) << size;
    }
}

// The case names become part of the test names, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Look, DrawnIcons,
                         testing::Values(IconCase{"folder", ui::folderIcon},
                                         IconCase{"document", ui::documentIcon},
                                         IconCase{"find", ui::findIcon}, IconCase{"modify", ui::modifyIcon},
                                         IconCase{"delete", ui::deleteIcon}, IconCase{"print", ui::printIcon},
                                         IconCase{"history", ui::historyIcon}),
                         [](const testing::TestParamInfo<IconCase> &named) { return named.param.name; });

} // namespace
