// Outside text (a file's name, the update server's text, a sample ID) shows as
// written wherever the program shows it: in a message box or a question, in a
// label and in a window's title bar; never read as markup.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QWindow>
#include <memory>

#include "platform/controls.h"
#include "platform/services.h"
#include "platform/window.h"
#include "support/fake_services.h"
#include "support/plain_text.h"

namespace qv {
namespace {

using test::kMarkupNames;
using test::ShowsItsTextAsWritten;

QLabel* TextOf(QMessageBox& box) {
    return box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
}

// The message box and the question the desktop shows name a file as written,
// on their first line or further on, and keep their buttons: OK, and the
// question's own button beside a Cancel that is the default.
TEST(TextsAsWrittenTest, MessageBoxesAndQuestionsShowTheirTextAsWritten) {
    QStringList texts;
    for (const QString& name : kMarkupNames) {
        texts << QStringLiteral("\"%1\" holds 2 pages, and only the first page was read.")
                     .arg(name);
        texts << QStringLiteral("The table was saved.\n%1: the file is empty.").arg(name);
    }
    for (const QString& text : texts) {
        SCOPED_TRACE(text.toStdString());
        const std::unique_ptr<QMessageBox> message = NewMessageBox(text);
        const std::unique_ptr<QMessageBox> question =
            NewQuestion(text, QStringLiteral("Replace"));
        for (QMessageBox* box : {message.get(), question.get()}) {
            box->show();  // laid out as the user sees it
            EXPECT_EQ(box->text(), text);
            QLabel* shown = TextOf(*box);
            ASSERT_TRUE(shown);
            EXPECT_EQ(shown->text(), text);
            EXPECT_TRUE(ShowsItsTextAsWritten(shown));
            box->hide();
        }
        EXPECT_EQ(message->buttons().size(), 1);
        EXPECT_TRUE(message->button(QMessageBox::Ok));
        ASSERT_EQ(question->buttons().size(), 2);
        EXPECT_EQ(question->defaultButton(), question->button(QMessageBox::Cancel));
        QAbstractButton* yes = question->buttons().first() == question->button(QMessageBox::Cancel)
                                   ? question->buttons().last()
                                   : question->buttons().first();
        EXPECT_EQ(yes->text(), QStringLiteral("Replace"));
        EXPECT_EQ(question->buttonRole(yes), QMessageBox::AcceptRole);
    }

    // A box left to take its text for what it looks like shows the markup.
    QMessageBox guessing(QMessageBox::NoIcon, QString(), texts.first(), QMessageBox::Ok);
    guessing.show();
    ASSERT_TRUE(TextOf(guessing));
    EXPECT_FALSE(ShowsItsTextAsWritten(TextOf(guessing)));
}

// Every label a window declares shows its text as written, whether it is
// given at the declaration or later (a title, a file's name, the update
// server's text), on one line or wrapped.
TEST(TextsAsWrittenTest, LabelsShowTheirTextAsWritten) {
    test::ScopedFakeServices fake;
    static constexpr ControlSpec kSpecs[] = {
        {.kind = ControlKind::StaticText, .name = "Declared", .left = 10, .top = 10,
         .width = 400, .height = 40, .text = "<h1>BIG<u>two.tif"},
        {.kind = ControlKind::StaticText, .name = "Line", .left = 10, .top = 60, .width = 400,
         .height = 40},
        {.kind = ControlKind::StaticText, .name = "Wrapped", .left = 10, .top = 110,
         .width = 400, .height = 80, .multiline = true},
    };
    struct LabelWindow : Window {
        LabelWindow() {
            MenuBarVisible = false;
            SetSize(420, 200);
            BuildControls(kSpecs, {});
        }
    } window;
    auto* declared = window.ControlNamed<StaticText>(QStringLiteral("Declared"));
    ASSERT_TRUE(declared);
    EXPECT_EQ(declared->text(), QStringLiteral("<h1>BIG<u>two.tif"));
    EXPECT_TRUE(ShowsItsTextAsWritten(declared));
    for (const char* name : {"Line", "Wrapped"}) {
        auto* label = window.ControlNamed<StaticText>(QString::fromLatin1(name));
        ASSERT_TRUE(label);
        for (const QString& text : kMarkupNames) {
            SCOPED_TRACE(name + (": " + text.toStdString()));
            label->SetText(text);
            EXPECT_EQ(label->text(), text);
            EXPECT_TRUE(ShowsItsTextAsWritten(label));
            label->SetText(QStringLiteral("Version 2.1.0\r") + text);
            EXPECT_EQ(label->text(), QStringLiteral("Version 2.1.0\n") + text);
            EXPECT_TRUE(ShowsItsTextAsWritten(label));
        }
    }

    // A label left to take its text for what it looks like shows the markup.
    QLabel guessing(kMarkupNames.first());
    guessing.resize(400, 40);
    EXPECT_FALSE(ShowsItsTextAsWritten(&guessing));
}

// A window's title bar shows the title as written, also one holding "[*]",
// which Qt takes for the place of a mark for unsaved changes; Title gives the
// title back as it was given.
TEST(TextsAsWrittenTest, ATitleBarShowsTheTitleAsWritten) {
    test::ScopedFakeServices fake;
    Window window;
    window.MenuBarVisible = false;
    window.SetTitle(QStringLiteral("given before it shows [*]"));
    window.Open();
    window.Show();
    ASSERT_TRUE(window.windowHandle());
    EXPECT_EQ(window.windowHandle()->title(), QStringLiteral("given before it shows [*]"));
    const QStringList titles = {QStringLiteral("cells[*].tif"),
                                QStringLiteral("[*][*]a[*]b.tif"),
                                QStringLiteral("[[*]*]"),
                                QStringLiteral("cells.tif"),
                                kMarkupNames.first()};
    for (const QString& title : titles) {
        SCOPED_TRACE(title.toStdString());
        window.SetTitle(title);
        EXPECT_EQ(window.Title(), title);
        EXPECT_EQ(window.windowHandle()->title(), title);
    }
}

}  // namespace
}  // namespace qv
