/*
 * Asks for one file name in Qt's own dialog, worded in Indonesian. The wording has two sources:
 * chooseFile() sets five labels on each dialog, and a translator supplies the rest. The translator
 * is installed for the whole application on the first call and stays, so it must be in place
 * before a QFileDialog is constructed.
 */
#include "platform/ui/FileDialog.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QHash>
#include <QTranslator>

namespace kalvora::ui {

namespace {

// What Qt's file dialog says beyond the five labels chooseFile names: tool tips, the list's column
// titles, the context menu, the overwrite and delete questions with their Yes/No.
class FileDialogWords : public QTranslator {
public:
    // Looks up "context|source", so "QSidebar|Remove" gives "Hapus dari daftar" while a "Remove"
    // from another context is left alone. A text not in the table gives a null string, which makes
    // Qt go on to other translators and finally to the source text. The disambiguation and the
    // plural number are ignored.
    QString translate(const char *context, const char *source, const char *, int) const override {
        return words().value(QString::fromLatin1(context) + '|' + QString::fromUtf8(source));
    }
    // A QTranslator with no file loaded calls itself empty, and installTranslator() then returns
    // false and announces no language change. The words here come from code, so it has to say
    // otherwise.
    bool isEmpty() const override { return false; }

private:
    static const QHash<QString, QString> &words() {
        // Built on the first lookup and then kept, because Qt asks an installed translator about
        // every text it translates, not just those of this dialog.
        static const QHash<QString, QString> table = [] {
            // Each row is context, source, translation. The source must match Qt's text to the
            // letter, including "&" and line breaks, which is why "&New Folder" and "New Folder"
            // are separate rows. A %1 must survive in the translation, since Qt puts the file name
            // there.
            const char *const pairs[][3] = {
                {"QFileDialog", "Back", "Kembali"},
                {"QFileDialog", "Go back", "Kembali ke folder sebelumnya"},
                {"QFileDialog", "Forward", "Maju"},
                {"QFileDialog", "Go forward", "Maju ke folder berikutnya"},
                {"QFileDialog", "Parent Directory", "Folder Induk"},
                {"QFileDialog", "Go to the parent directory", "Ke folder induk"},
                {"QFileDialog", "Create New Folder", "Buat Folder Baru"},
                {"QFileDialog", "Create a New Folder", "Buat folder baru"},
                {"QFileDialog", "List View", "Tampilan Daftar"},
                {"QFileDialog", "Change to list view mode", "Tampilkan sebagai daftar"},
                {"QFileDialog", "Detail View", "Tampilan Rinci"},
                {"QFileDialog", "Change to detail view mode", "Tampilkan dengan rincian"},
                {"QFileDialog", "Sidebar", "Panel Tempat"},
                {"QFileDialog", "&Rename", "&Ganti Nama"},
                {"QFileDialog", "&Delete", "&Hapus"},
                {"QFileDialog", "Show &hidden files", "Tampilkan berkas &tersembunyi"},
                {"QFileDialog", "&New Folder", "Folder &Baru"},
                {"QFileDialog", "New Folder", "Folder Baru"},
                {"QFileDialog", "All files (*)", "Semua berkas (*)"},
                {"QFileDialog", "Directories", "Folder"},
                {"QFileDialog", "Recent Places", "Tempat Terakhir"},
                {"QFileDialog", "%1 already exists.\nDo you want to replace it?",
                 "%1 sudah ada.\nGanti dengan yang baru?"},
                {"QFileDialog", "%1\nDirectory not found.\nPlease verify the correct directory name was given.",
                 "%1\nFolder tidak ditemukan.\nPeriksa lagi nama foldernya."},
                {"QFileDialog", "%1\nFile not found.\nPlease verify the correct file name was given.",
                 "%1\nBerkas tidak ditemukan.\nPeriksa lagi nama berkasnya."},
                {"QFileDialog", "Are you sure you want to delete '%1'?", "Yakin akan menghapus '%1'?"},
                {"QFileDialog", "'%1' is write protected.\nDo you want to delete it anyway?",
                 "'%1' dilindungi dari perubahan.\nTetap dihapus?"},
                {"QFileDialog", "Could not delete directory.", "Folder tidak bisa dihapus."},
                {"QSidebar", "Remove", "Hapus dari daftar"},
                {"QFileSystemModel", "Name", "Nama"},
                {"QFileSystemModel", "Size", "Ukuran"},
                {"QFileSystemModel", "Type", "Jenis"},
                {"QFileSystemModel", "Date Modified", "Tanggal Diubah"},
                {"QFileSystemModel", "Computer", "Komputer"},
                {"QFileSystemModel", "My Computer", "Komputer"},
                {"QFileSystemModel", "Invalid filename", "Nama berkas tidak sah"},
                {"QFileSystemModel",
                 "<b>The name \"%1\" cannot be used.</b><p>Try using another name, with fewer characters or no "
                 "punctuation marks.",
                 "<b>Nama \"%1\" tidak bisa dipakai.</b><p>Coba nama lain yang lebih pendek atau tanpa tanda baca."},
                // The buttons of the dialog's own questions (replace, delete).
                {"QPlatformTheme", "&Yes", "&Ya"},
                {"QPlatformTheme", "&No", "&Tidak"},
            };
            QHash<QString, QString> t;
            // The key is joined the same way as in translate(); change both together. If two rows
            // share a key, the later one wins.
            for (const auto &p : pairs)
                t.insert(QString::fromLatin1(p[0]) + '|' + QString::fromUtf8(p[1]), QString::fromUtf8(p[2]));
            return t;
        }();
        return table;
    }
};

// Installed once, before the first dialog builds its widgets. The language change it announces
// is delivered at once: arriving later, it would set the first dialog's buttons back to Qt's words.
void installWords() {
    // The initialiser of a static runs once, so later calls do nothing.
    static const bool installed = [] {
        // Needs the application object to exist. Qt does not take ownership, and the translator
        // has to outlive its use, so it is never deleted.
        QCoreApplication::installTranslator(new FileDialogWords);
        // A null receiver means all objects. Naming the event type leaves other queued events
        // waiting for their normal turn.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
        return true;
    }();
    (void)installed;
}

} // namespace

QString chooseFile(QWidget *parent, FileDialogMode mode, const QString &caption, const QString &proposed,
                   const QString &filter) {
    installWords();
    QFileDialog dialog(parent, caption, proposed, filter);
    // A native dialog would take its texts from the system, and the translator's words would not
    // show.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    const bool save = mode == FileDialogMode::Save;
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // Saving accepts a name that does not exist yet; opening accepts one existing file only.
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    // These labels belong to this dialog alone and are set again on each call, as the accept
    // button's text depends on the mode.
    dialog.setLabelText(QFileDialog::LookIn, "Lihat di:");
    dialog.setLabelText(QFileDialog::FileName, "&Nama berkas:");
    dialog.setLabelText(QFileDialog::FileType, "Jenis berkas:");
    dialog.setLabelText(QFileDialog::Accept, save ? "&Simpan" : "&Buka");
    dialog.setLabelText(QFileDialog::Reject, "Batal");
    // Cancelling and an empty selection give the same empty result, so a caller has one case to
    // test.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().constFirst();
}

} // namespace kalvora::ui
