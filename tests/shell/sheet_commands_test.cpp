// "PDF出力" and "印刷" through the sheet setup, on the offscreen platform with
// every dialog answered by script.
#include "frame_test_support.h"
#include "photometry_files.h"

#include "model/fixture_photometry.h"
#include "shell/rules/command_ids.h"
#include "controls/shade_button.h"
#include "shell/sheet_setup_dlg.h"
#include "tools/undo/edit_session.h"

#include <QCheckBox>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPrintPreviewWidget>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

#include <gtest/gtest.h>

namespace halvo::test {
namespace {

class SheetCommandsTest : public FrameTest {
protected:
    void OpenSample()
    {
        const QString path = start.layoutFolder() + QStringLiteral("/Sheet_03.hed");
        WriteLayoutFile(path, QStringLiteral("Sheet_03"), {0, 0, 1000, 800}, {}, [](CHalvoEditorDoc& doc) {
            doc.AddObject(std::make_unique<CDrawRect>(LayoutRect{100, 100, 500, 400}, DrawShape::rect));
            doc.InsertSymbolAtHead({200, 200, 0x00FF0000, 5, 0});
        });
        script.files = {path};
        frame->ExecuteCommand(ID_LAYOUT_OPEN);
        QCoreApplication::processEvents();
        frame->UpdateCommandStates();
    }
    CChildFrame* Child() { return frame->activeChild(); }
    QString Pdf() const { return out.filePath(QStringLiteral("sheet.pdf")); }

    // Answers the sheet setup: the title and the scale, the false-colour
    // plan ticked, then OK.
    void AnswerSetup(const QString& title, int scaleIndex)
    {
        AnswerNextDialog([title, scaleIndex](QDialog* d) {
            auto* setup = qobject_cast<CSheetSetupDlg*>(d);
            ASSERT_NE(setup, nullptr);
            for (QLineEdit* e : setup->findChildren<QLineEdit*>())
                if (e->accessibleName() == QStringLiteral("表題"))
                    e->setText(title);
            for (QComboBox* c : setup->findChildren<QComboBox*>())
                if (c->accessibleName() == QStringLiteral("縮尺"))
                    c->setCurrentIndex(scaleIndex);
            for (QCheckBox* c : setup->findChildren<QCheckBox*>())
                if (c->accessibleName() == QStringLiteral("照度 (直接光のみ)"))
                    c->setChecked(true);
            d->accept();
        });
    }

    QTemporaryDir out;
};

} // namespace

// Every control of the setup has a name and takes the keyboard's focus.
TEST_F(SheetCommandsTest, SetupControlsAreNamedAndReachable)
{
    OpenSample();
    CSheetSetupDlg dialog(*Child()->document(), SheetOptions{}, frame.get());
    QStringList names;
    for (QWidget* w : dialog.findChildren<QWidget*>()) {
        if (!qobject_cast<QComboBox*>(w) && !qobject_cast<QCheckBox*>(w) && !qobject_cast<QLineEdit*>(w) &&
            !qobject_cast<QAbstractSpinBox*>(w) && !qobject_cast<QPrintPreviewWidget*>(w))
            continue;
        if (qobject_cast<QLineEdit*>(w) && qobject_cast<QAbstractSpinBox*>(w->parentWidget()))
            continue; // a spin box's own field
        EXPECT_FALSE(w->accessibleName().isEmpty()) << w->metaObject()->className();
        EXPECT_TRUE(w->focusPolicy() & Qt::TabFocus) << w->accessibleName().toStdString();
        names << w->accessibleName();
    }
    for (const char16_t* n : {u"用紙", u"向き", u"縮尺", u"範囲", u"背景画像", u"グリッド", u"表題欄", u"スケールバー", u"凡例",
                              u"器具表", u"方位記号", u"方位の角度", u"照度 (直接光のみ)", u"表題", u"図面番号", u"所有者", u"文書種類", u"作成者",
                              u"承認者", u"発行日", u"改訂", u"シート", u"プレビュー"})
        EXPECT_TRUE(names.contains(QString::fromUtf16(n))) << QString::fromUtf16(n).toStdString();
}

// Tab from the last field stops once in the preview, then goes on to OK.
TEST_F(SheetCommandsTest, PreviewIsOneTabStop)
{
    OpenSample();
    CSheetSetupDlg dialog(*Child()->document(), SheetOptions{}, frame.get());
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    QLineEdit* last = nullptr;
    for (QLineEdit* e : dialog.findChildren<QLineEdit*>())
        if (e->accessibleName() == QStringLiteral("シート"))
            last = e;
    ASSERT_NE(last, nullptr);
    last->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), last);
    auto* preview = dialog.findChild<QPrintPreviewWidget*>();
    ASSERT_NE(preview, nullptr);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QWidget* stop = QApplication::focusWidget();
    ASSERT_NE(stop, nullptr);
    EXPECT_TRUE(stop == preview || preview->isAncestorOf(stop)) << stop->metaObject()->className();
    EXPECT_EQ(stop->accessibleName(), QStringLiteral("プレビュー"));
    QTest::keyClick(stop, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(dialog.okButton()));
}

TEST_F(SheetCommandsTest, PdfIsWrittenAndTheSettingsKeptAsOneStep)
{
    OpenSample();
    ASSERT_NE(Child(), nullptr);
    EXPECT_TRUE(frame->CommandState(ID_LAYOUT_PDF).enabled);
    EXPECT_TRUE(frame->CommandState(ID_LAYOUT_PRINT).enabled);
    script.requests.clear();

    // Cancel in the setup: nothing asked further, nothing kept.
    frame->ExecuteCommand(ID_LAYOUT_PDF);
    EXPECT_TRUE(script.requests.empty());
    EXPECT_FALSE(Child()->editSession()->CanUndo());

    // A photometric file on the sample's type: the sheet shows the light
    // the view would.
    const QString ies = out.filePath(QStringLiteral("down.ies"));
    {
        QFile f(ies);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(IesFile({}));
    }
    DesignData lit = Child()->document()->designData();
    ASSERT_TRUE(AttachPhotometry(Child()->document()->layout->filePath, 5, ies, lit).ok());
    Child()->editSession()->SetDesignData(lit, QStringLiteral("配光ファイル"));

    AnswerSetup(QStringLiteral("一階 照明配置図"), 3); // 1:200
    script.files = {Pdf()};
    frame->ExecuteCommand(ID_LAYOUT_PDF);
    ASSERT_EQ(script.requests.size(), 1u);
    EXPECT_EQ(script.requests[0].kind, FileDialogRequest::SaveFile);
    EXPECT_TRUE(script.requests[0].directory.endsWith(QStringLiteral("Sheet_03.pdf")));
    QFile pdf(Pdf());
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.readAll().startsWith("%PDF-"));
    EXPECT_TRUE(script.messages.empty());
    const DesignData& data = Child()->document()->designData();
    EXPECT_EQ(data.titleBlock().title, QStringLiteral("一階 照明配置図"));
    EXPECT_EQ(data.sheet().scale, 200);
    EXPECT_TRUE(SheetOptionsFromDesignData(data).illuminance);
    if (const QString tool = QStandardPaths::findExecutable(QStringLiteral("pdftotext")); !tool.isEmpty()) {
        QProcess text;
        text.start(tool, {Pdf(), QStringLiteral("-")});
        ASSERT_TRUE(text.waitForFinished(30000));
        EXPECT_TRUE(QString::fromUtf8(text.readAllStandardOutput()).contains(QStringLiteral("直接光のみ")));
    }
    ASSERT_TRUE(Child()->editSession()->CanUndo());
    Child()->editSession()->Undo();
    EXPECT_TRUE(Child()->document()->designData().titleBlock().title.isEmpty());
    EXPECT_FALSE(SheetOptionsFromDesignData(Child()->document()->designData()).illuminance);
    Child()->editSession()->Redo();

    // The next setup starts from what was kept; a folder that is not there
    // gets a message and no file.
    QString shownTitle;
    AnswerNextDialog([&](QDialog* d) {
        shownTitle = qobject_cast<CSheetSetupDlg*>(d)->options().title.title;
        d->accept();
    });
    const QString nowhere = out.filePath(QStringLiteral("no/such/folder/x.pdf"));
    script.files = {nowhere};
    frame->ExecuteCommand(ID_LAYOUT_PDF);
    EXPECT_EQ(shownTitle, QStringLiteral("一階 照明配置図"));
    ASSERT_EQ(script.messages.size(), 1u);
    EXPECT_TRUE(script.messages[0].text.startsWith(QStringLiteral("PDF を書き出せませんでした。")));
    EXPECT_FALSE(QFileInfo::exists(nowhere));
}

// "印刷": the print dialog comes after the setup; cancelling it prints nothing.
TEST_F(SheetCommandsTest, PrintGoesThroughThePrintDialog)
{
    OpenSample();
    AnswerSetup(QStringLiteral("印刷"), 2);
    frame->ExecuteCommand(ID_LAYOUT_PRINT);
    ASSERT_EQ(script.dialogTitles.size(), 2u);
    EXPECT_EQ(script.dialogTitles[0], QStringLiteral("用紙設定"));
    EXPECT_EQ(script.dialogTitles[1], QStringLiteral("印刷"));
    EXPECT_TRUE(script.messages.empty());
}

} // namespace halvo::test
