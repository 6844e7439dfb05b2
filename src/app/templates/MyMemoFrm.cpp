/*
 * Edits the process memo of a form's row in daftar_transaksi and registers forms there.
 * Registration offers to save a picture of the form, then counts the rows under its key: if there
 * is one, the memo dialog opens, otherwise a row is inserted. In the dialog, open() reads the row
 * and showRow() puts it in the editor; each change of the text goes into the dataset, and the save
 * button posts it. open() must therefore run before the dialog is executed.
 */
#include "app/templates/MyMemoFrm.h"

#include "app/ChildForm.h"
#include "app/DMFrm.h"
#include "platform/ui/Dialogs.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace kalvora::app {

TMyMemoFrm *MyMemoFrm = nullptr;

TMyMemoFrm::TMyMemoFrm(QWidget *parent)
    : QDialog(parent), pTop(new QLabel(this)), DBMemo1(new QPlainTextEdit(this)), BitBtn1(new QPushButton("&Save", this)),
      BitBtn2(new QPushButton("&Close", this)), qJnsTransaksi(&DMFrm->OS) {
    setObjectName("MyMemoFrm");
    setWindowTitle("MyMemoFrm");
    setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);
    setFixedSize(600, 617);

    pTop->setObjectName("pTop");
    pTop->setFixedHeight(41);
    pTop->setAutoFillBackground(true);
    pTop->setStyleSheet("background-color: red; color: white; font: bold 19px 'Arial Narrow';");
    DBMemo1->setObjectName("DBMemo1");
    DBMemo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    DBMemo1->setStyleSheet("background-color: rgb(255,255,168); font: bold 13px;");
    auto *pBottom = new QWidget(this);
    pBottom->setObjectName("pBottom");
    pBottom->setFixedHeight(41);
    pBottom->setAutoFillBackground(true);
    pBottom->setStyleSheet("background-color: rgb(54,109,109);");
    BitBtn1->setObjectName("BitBtn1");
    BitBtn2->setObjectName("BitBtn2");
    auto *buttons = new QHBoxLayout(pBottom);
    buttons->addStretch();
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    auto *col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    col->addWidget(pTop);
    col->addWidget(DBMemo1, 1);
    col->addWidget(pBottom);

    qJnsTransaksi.setObjectName("qJnsTransaksi");
    qJnsTransaksi.setSql("select * from daftar_transaksi\nwhere nama_form=:pform");
    qJnsTransaksi.addField(db::Field::data("KD_FORM", 10));
    qJnsTransaksi.addField(db::Field::data("NAMA_FORM", 50));
    qJnsTransaksi.addField(db::Field::data("PROSES", 2000));
    // The row is written back by the same column it was selected by.
    qJnsTransaksi.setKeyFields({"NAMA_FORM"});
    qJnsTransaksi.setUpdateTable("daftar_transaksi");

    // Writing the text into the dataset puts the row in edit, which is what BitBtn1Click tests to
    // tell whether there is anything to save. Without a current row the text has nowhere to go and
    // is ignored.
    connect(DBMemo1, &QPlainTextEdit::textChanged, this, [this] {
        if (qJnsTransaksi.currentRow() >= 0) qJnsTransaksi.setValue("PROSES", DBMemo1->toPlainText());
    });
    connect(BitBtn1, &QPushButton::clicked, this, &TMyMemoFrm::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    // An edit that was not saved goes with the dialog.
    connect(this, &QDialog::finished, this, [this] { qJnsTransaksi.cancel(); });
}

void TMyMemoFrm::open(const QString &key) {
    qJnsTransaksi.close();
    qJnsTransaksi.setParam("pform", key, db::ParamType::Text);
    qJnsTransaksi.open();
    showRow();
}

void TMyMemoFrm::showRow() {
    // Filling the editor would otherwise fire textChanged and put a row that was only read into
    // edit.
    const QSignalBlocker quiet(DBMemo1);
    pTop->setText(qJnsTransaksi.text("NAMA_FORM"));
    DBMemo1->setPlainText(qJnsTransaksi.text("PROSES"));
    // A key without a row leaves the editor empty and read-only.
    DBMemo1->setReadOnly(qJnsTransaksi.currentRow() < 0);
}

// The dialog stays open whether the post succeeds or fails, so the text remains in front of the
// user.
void TMyMemoFrm::BitBtn1Click() {
    if (!qJnsTransaksi.isEditing()) {
        ui::Dialogs::info("Tidak ada perubahan !", this);
        return;
    }
    try {
        qJnsTransaksi.post();
        ui::Dialogs::info("Simpan Sukses !", this);
    } catch (const db::DbError &) {
        ui::Dialogs::info("Simpan Gagal, periksa jaringan !", this);
    }
}

void KlikTopPanel(const QString &key) {
    TMyMemoFrm dialog;
    MyMemoFrm = &dialog;
    // An error thrown by open() leaves the lambda before exec(), so the dialog is not shown
    // without its row having been read.
    ui::Dialogs::attempt(nullptr, [&] {
        dialog.open(key);
        dialog.exec();
    });
    // Cleared before the local dialog is destroyed, so the global does not point to a dead object.
    MyMemoFrm = nullptr;
}

void registerForm(ChildForm &form, const QString &key, const QString &title, bool keyedOnMainPage) {
    // The form's outer size, frame included where there is one.
    QWidget *window = form.parentWidget() ? form.parentWidget() : &form;
    // Taken before the file dialog opens. The size is the outer one less 9 and 30, so 800 by 600
    // gives 791 by 570, and qMax keeps at least one pixel each way.
    const QPixmap picture = window->grab(QRect(0, 0, qMax(1, window->width() - 9), qMax(1, window->height() - 30)));
    const QString file = ui::Dialogs::saveFile("Simpan Gambar Sebagai", title + ".BMP", "Gambar bitmap (*.bmp)", &form);
    if (file.isEmpty() && keyedOnMainPage) return;
    if (!file.isEmpty()) picture.save(file, "BMP");

    TDMFrm &dm = *DMFrm;
    try {
        dm.qJnsTransaksiCount.close();
        dm.qJnsTransaksiCount.setParam("pnama_form", key, db::ParamType::Text);
        dm.qJnsTransaksiCount.open();
        // Any row under the key leads to the memo and returns before the insert, so registering a
        // form again does not add a second row.
        if (dm.qJnsTransaksiCount.text(0, dm.qJnsTransaksiCount.fieldIndex("NDATA")).toInt() > 0) {
            KlikTopPanel(key);
            return;
        }
    } catch (const db::DbError &e) {
        // A failed count ends the registration, because it is then unknown whether the key already
        // has a row.
        ui::Dialogs::error(e.message(), &form);
        return;
    }
    try {
        dm.qJnsTransaksiInsert.setParam("pnama_form", key, db::ParamType::Text);
        dm.qJnsTransaksiInsert.setParam("pjudul_form", title, db::ParamType::Text);
        dm.qJnsTransaksiInsert.open();
        dm.qJnsTransaksiInsert.close();
        ui::Dialogs::info("Sukses mendaftarkan FORM !", &form);
    } catch (const db::DbError &) {
        ui::Dialogs::info("Gagal mendaftarkan FORM !, cek jaringan/ hub. tim IT !", &form);
    }
}

} // namespace kalvora::app
