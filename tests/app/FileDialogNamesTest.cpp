// The real file dialogs as the user works them: a name typed into the name box
// and confirmed with Enter is one file name, whatever characters it holds; the
// picture save dialog replaces an existing file without a question; the print
// dialog's "..." button runs the same dialog; the picture preview is decoded at
// the preview's size, off the window's thread, and only from a regular file of
// bounded size; listing a folder opens none of its files.

#include "platform/app/Dialogs.h"
#include "platform/controls/TOpenPictureDialog.h"
#include "platform/controls/TSavePictureDialog.h"
#include "tests/support/MetafileFixtures.h"
#include "tests/support/NamedPipeWatch.h"
#include "tests/support/WhenOpen.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <functional>
#include <sys/inotify.h>
#include <unistd.h>

namespace {

// The first entry of the dialog's list, once the folder has been read.
QModelIndex FirstEntry(QAbstractItemView* list)
{
    QModelIndex item;
    for (int i = 0; i < 500 && !(item = list->model()->index(0, 0, list->rootIndex())).isValid(); ++i)
        QTest::qWait(10);
    return item;
}

QLineEdit* NameBox(QFileDialog* dialog)
{
    return dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
}

// Types name into the dialog's name box and presses Enter there. A dialog that
// stays open afterwards is cancelled, so that the test goes on.
void TypeAndEnter(QFileDialog* dialog, const QString& name, bool* stayedOpen = nullptr)
{
    QLineEdit* edit = NameBox(dialog);
    if (!edit) {
        ADD_FAILURE() << "no name box";
        dialog->reject();
        return;
    }
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, name);
    QTest::keyClick(edit, Qt::Key_Return);
    const bool open = dialog->isVisible();
    if (stayedOpen)
        *stayedOpen = open;
    if (open) {
        ADD_FAILURE() << "Enter left the dialog open for " << name.toStdString();
        dialog->reject();
    }
}

// The files of a folder that something opened while it lives, as the system
// reports them.
class FileOpens {
public:
    explicit FileOpens(const QString& dir) : fd_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        EXPECT_GE(inotify_add_watch(fd_, QFile::encodeName(dir).constData(), IN_OPEN), 0);
    }
    ~FileOpens() { close(fd_); }
    FileOpens(const FileOpens&) = delete;
    FileOpens& operator=(const FileOpens&) = delete;

    QStringList Opened()
    {
        alignas(inotify_event) char buffer[4096];
        for (ssize_t got; (got = read(fd_, buffer, sizeof buffer)) > 0;) {
            for (ssize_t at = 0; at < got;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                if (event->len > 0)   // the folder itself is opened to list it
                    opened_ << QFile::decodeName(event->name);
                at += ssize_t(sizeof(inotify_event)) + event->len;
            }
        }
        return opened_;
    }

private:
    int fd_;
    QStringList opened_;
};

QLabel* Preview(QFileDialog* dialog)
{
    return dialog->findChild<QLabel*>(QStringLiteral("picturePreview"));
}

// Runs the dialog, chooses the first file of its list and gives what the preview
// shows once the file has been read.
QImage PreviewOfFirstFile(TOpenPictureDialog& picture)
{
    QImage shown;
    WhenOpen<QFileDialog>([&](QFileDialog* dialog) {
        auto* list = dialog->findChild<QAbstractItemView*>(QStringLiteral("listView"));
        QLabel* preview = Preview(dialog);
        const QModelIndex item = list ? FirstEntry(list) : QModelIndex();
        if (preview && item.isValid()) {
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(item).center());
            EXPECT_TRUE(QTest::qWaitFor([preview] { return !preview->pixmap().isNull(); }, 10000));
            shown = preview->pixmap().toImage();
        } else {
            ADD_FAILURE() << "no preview or no file in the list";
        }
        dialog->reject();
    });
    picture.Execute();
    return shown;
}

// Answers Yes to every message box that opens while it lives, and records them.
class MessageBoxWatch {
public:
    MessageBoxWatch()
    {
        timer_.setInterval(10);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                texts << box->text();
                box->button(QMessageBox::Yes) ? box->button(QMessageBox::Yes)->click() : box->accept();
            }
        });
        timer_.start();
    }
    QStringList texts;

private:
    QTimer timer_;
};

struct TypedName {
    const char* name;
    bool save;   // the chart's save dialog (default extension "bmp"), else the photo dialog
    const char* typed;
    const char* expected;   // file name of the path taken
};

void PrintTo(const TypedName& c, std::ostream* os)
{
    *os << c.name;
}

class TypedNameTest : public ::testing::TestWithParam<TypedName> {};

TEST_P(TypedNameTest, EnterTakesTheTypedNameAsOneFile)
{
    const TypedName& c = GetParam();
    QTemporaryDir dir;
    std::unique_ptr<TOpenPictureDialog> picture;
    if (c.save) {
        picture = std::make_unique<TSavePictureDialog>();
        picture->DefaultExt = QStringLiteral("bmp");
    } else {
        picture = std::make_unique<TOpenPictureDialog>();
    }
    picture->Filter = QStringLiteral("Bitmaps (*.bmp)|*.bmp");
    picture->InitialDir = dir.path();
    QStringList confirmed;
    picture->OnCanClose = [&](QObject*, bool&) { confirmed << picture->FileName; };

    WhenOpen<QFileDialog>([&](QFileDialog* dialog) { TypeAndEnter(dialog, QString::fromUtf8(c.typed)); });
    EXPECT_TRUE(picture->Execute());

    const QString expected = QDir(dir.path()).filePath(QString::fromUtf8(c.expected));
    EXPECT_EQ(picture->FileName, expected);
    EXPECT_EQ(confirmed, QStringList{expected});
}

INSTANTIATE_TEST_SUITE_P(
    Quotes, TypedNameTest,
    ::testing::Values(TypedName{"ChartNameWithQuotedWord", true, "con \"virgolette\" nel nome",
                                "con \"virgolette\" nel nome.bmp"},
                      TypedName{"PhotoNameWithQuotedWord", false, "foto \"bella\".jpg", "foto \"bella\".jpg"},
                      TypedName{"WholeNameInQuotes", false, "\"ritratto\".jpg", "\"ritratto\".jpg"},
                      TypedName{"TwoQuotedNames", false, "\"uno.jpg\" \"due.jpg\"", "\"uno.jpg\" \"due.jpg\""},
                      TypedName{"QuoteAtTheEnd", true, "prova\"", "prova\".bmp"},
                      TypedName{"PlainName", true, "grafico", "grafico.bmp"}),
    [](const ::testing::TestParamInfo<TypedName>& info) { return std::string(info.param.name); });

// A photo chosen in the list whose name holds quotes is taken as it is.
TEST(FileDialogNames, PhotoChosenInTheListWithQuotesInItsName)
{
    QTemporaryDir dir;
    const QString photo = QDir(dir.path()).filePath(QStringLiteral("foto \"bella\".bmp"));
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(photo, "BMP"));
    TOpenPictureDialog picture;
    picture.Filter = QStringLiteral("Bitmaps (*.bmp)|*.bmp");
    picture.InitialDir = dir.path();

    WhenOpen<QFileDialog>([&](QFileDialog* dialog) {
        auto* list = dialog->findChild<QAbstractItemView*>(QStringLiteral("listView"));
        const QModelIndex item = list ? FirstEntry(list) : QModelIndex();
        if (!item.isValid()) {
            ADD_FAILURE() << "no file in the list";
            dialog->reject();
            return;
        }
        list->scrollTo(item);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(item).center());
        QTest::keyClick(list, Qt::Key_Return);
        if (dialog->isVisible()) {
            ADD_FAILURE() << "the dialog stayed open";
            dialog->reject();
        }
    });
    EXPECT_TRUE(picture.Execute());
    EXPECT_EQ(picture.FileName, photo);
}

// The chart's save dialog replaces an existing file without asking, whether the
// name is typed with its extension or without it.
TEST(FileDialogNames, SaveDialogReplacesAnExistingFileWithoutAQuestion)
{
    QTemporaryDir dir;
    const QString existing = QDir(dir.path()).filePath(QStringLiteral("grafico.bmp"));
    for (const QString& typed : {QStringLiteral("grafico.bmp"), QStringLiteral("grafico")}) {
        QFile file(existing);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("vecchio");
        file.close();

        TSavePictureDialog save;
        save.DefaultExt = QStringLiteral("bmp");
        save.Filter = QStringLiteral("Bitmaps (*.bmp)|*.bmp");
        save.InitialDir = dir.path();
        MessageBoxWatch boxes;
        WhenOpen<QFileDialog>([&](QFileDialog* dialog) { TypeAndEnter(dialog, typed); });
        EXPECT_TRUE(save.Execute()) << typed.toStdString();
        EXPECT_EQ(save.FileName, existing) << typed.toStdString();
        EXPECT_EQ(boxes.texts, QStringList()) << typed.toStdString();
    }
}

// Printing to a file: the print dialog's "..." button takes the typed name whole.
TEST(FileDialogNames, PrintToFileBrowserTakesTheTypedName)
{
    QTemporaryDir dir;
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QDir(dir.path()).filePath(QStringLiteral("stampa.pdf")));
    QString shownName;
    WhenOpen<QPrintDialog>([&](QPrintDialog* print) {
        auto* browse = print->findChild<QToolButton*>(QStringLiteral("fileBrowser"));
        auto* fileName = print->findChild<QLineEdit*>(QStringLiteral("filename"));
        if (!browse || !fileName) {
            ADD_FAILURE() << "no output file in the print dialog";
            print->reject();
            return;
        }
        WhenOpen<QFileDialog>(
            [](QFileDialog* dialog) { TypeAndEnter(dialog, QStringLiteral("modulo \"uscita\" marzo.pdf")); });
        QTest::mouseClick(browse, Qt::LeftButton);
        shownName = fileName->text();
        print->reject();
    });
    EXPECT_FALSE(TDialogService().PrintDialog(printer));
    EXPECT_EQ(shownName, QDir(dir.path()).filePath(QStringLiteral("modulo \"uscita\" marzo.pdf")));
}

// The preview decodes a photograph at the size that it shows: a picture whose
// whole decode would not be allowed is still shown.
TEST(FileDialogNames, PreviewDecodesAtThePreviewSize)
{
    QTemporaryDir dir;
    const QString photo = QDir(dir.path()).filePath(QStringLiteral("grande.jpg"));
    QImage image(2400, 1600, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    ASSERT_TRUE(image.save(photo, "JPEG"));
    const int previousLimit = QImageReader::allocationLimit();
    QImageReader::setAllocationLimit(4);   // MB: the whole picture takes about 15

    TOpenPictureDialog picture;
    picture.Filter = QStringLiteral("Immagini (*.jpg)|*.jpg");
    picture.InitialDir = dir.path();
    const QSize shown = PreviewOfFirstFile(picture).size();
    QImageReader::setAllocationLimit(previousLimit);
    EXPECT_EQ(shown, QSize(158, 105));
}

// A metafile is previewed as the picture loading reads it: converted and drawn
// at the preview's size, on the preview's own thread.
TEST(FileDialogNames, PreviewDrawsAMetafileAtThePreviewSize)
{
    QTemporaryDir dir;
    MetafileFixture::WriteEmf(QDir(dir.path()).filePath(QStringLiteral("disegno.emf")));
    TOpenPictureDialog picture;
    picture.Filter = QStringLiteral("Metafile (*.emf)|*.emf");
    picture.InitialDir = dir.path();
    const QImage shown = PreviewOfFirstFile(picture);
    ASSERT_EQ(shown.width(), 158);
    EXPECT_TRUE(MetafileFixture::IsColour(shown.pixel(int(shown.width() * MetafileFixture::RedCentre.x()),
                                                      int(shown.height() * MetafileFixture::RedCentre.y())),
                                          Qt::red));
}

// Listing a folder opens none of its files: the icons and types of the list
// come from the names (Qt's own would read every file, on the window's thread
// too, and a file of /proc there never answers).
TEST(FileDialogNames, ListingAFolderOpensNoneOfItsFiles)
{
    QTemporaryDir dir;
    for (const char* name : {"nota", "lettera.txt", "foto.jpg", "disegno.emf"}) {
        QFile file(QDir(dir.path()).filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("<svg xmlns=\"http://www.w3.org/2000/svg\"/>\n");
    }
    FileOpens opens(dir.path());
    TOpenPictureDialog picture;
    picture.Filter = QStringLiteral("Tutti i file (*)|*");
    picture.InitialDir = dir.path();
    int listed = 0;
    WhenOpen<QFileDialog>([&](QFileDialog* dialog) {
        auto* list = dialog->findChild<QAbstractItemView*>(QStringLiteral("listView"));
        if (list && FirstEntry(list).isValid()) {
            EXPECT_TRUE(QTest::qWaitFor([&] { return list->model()->rowCount(list->rootIndex()) == 4; }, 5000));
            QTest::qWait(300);   // the icons are fetched after the names
            listed = list->model()->rowCount(list->rootIndex());
        }
        dialog->reject();
    });
    picture.Execute();
    EXPECT_EQ(listed, 4);
    EXPECT_EQ(opens.Opened().join(u' ').toStdString(), "");
}

// The preview reads only a regular file of bounded size, off the window's
// thread. Names typed into the name box read nothing: /proc's files (one of
// them never answers), a named pipe with a picture's name; the dialog keeps
// answering. Of the files chosen in the list, the photograph is shown and the
// file too large is not read.
TEST(FileDialogNames, PreviewReadsOnlyARegularFileOfBoundedSize)
{
    QTemporaryDir dir;
    const QDir folder(dir.path());
    NamedPipeWatch pipe(folder.filePath(QStringLiteral("tubo.jpg")));
    QFile large(folder.filePath(QStringLiteral("enorme.jpg")));
    ASSERT_TRUE(large.open(QIODevice::WriteOnly));
    ASSERT_TRUE(large.resize(FileDialogRequest::MaxPreviewFileBytes + 1));
    large.close();
    QImage photo(60, 40, QImage::Format_RGB32);
    photo.fill(Qt::darkGreen);
    ASSERT_TRUE(photo.save(folder.filePath(QStringLiteral("carpa.jpg")), "JPEG"));
    FileOpens opens(dir.path());

    TOpenPictureDialog picture;
    picture.Filter = QStringLiteral("Immagini (*.jpg)|*.jpg");
    picture.InitialDir = dir.path();
    QStringList shown;   // what the preview showed after each name
    WhenOpen<QFileDialog>([&](QFileDialog* dialog) {
        QLineEdit* edit = NameBox(dialog);
        QLabel* preview = Preview(dialog);
        auto* list = dialog->findChild<QAbstractItemView*>(QStringLiteral("listView"));
        if (!edit || !preview || !list || !FirstEntry(list).isValid()) {
            ADD_FAILURE() << "no name box, no preview or no list";
            dialog->reject();
            return;
        }
        // Half a second for a read, which ends with no picture but for the photograph.
        auto shownNow = [preview](const QString& name) {
            (void)QTest::qWaitFor([preview] { return !preview->pixmap().isNull(); }, 500);
            const QSize size = preview->pixmap().size();
            return name + u' '
                   + (size.isEmpty() ? QStringLiteral("-")
                                     : QStringLiteral("%1x%2").arg(size.width()).arg(size.height()));
        };
        for (const QString& name : {QStringLiteral("/proc/"), QStringLiteral("/proc/version"), pipe.Path()}) {
            edit->setFocus();
            edit->selectAll();
            QTest::keyClicks(edit, name);
            shown << shownNow(QFileInfo(name).fileName());
        }
        edit->clear();
        for (int row = 0; row < list->model()->rowCount(list->rootIndex()); ++row) {
            const QModelIndex item = list->model()->index(row, 0, list->rootIndex());
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(item).center());
            shown << shownNow(item.data().toString());
        }
        dialog->reject();
    });
    picture.Execute();
    shown.sort();
    EXPECT_EQ(shown.join(QStringLiteral(" | ")).toStdString(),
              " - | carpa.jpg 60x40 | enorme.jpg - | tubo.jpg - | version -");
    EXPECT_FALSE(pipe.Opened());
    QStringList opened = opens.Opened();
    opened.removeDuplicates();
    EXPECT_EQ(opened.join(u' ').toStdString(), "carpa.jpg");
}

}   // namespace
