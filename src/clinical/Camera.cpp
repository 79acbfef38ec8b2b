/*
 * Lists the computer's capture devices, connects the first one, shows its live picture, lets the
 * user pick one of its picture formats and saves the picture on screen as a JPEG in the current
 * directory. onOpened fills the device list, and Conectar opens a connection whose picture
 * callback feeds the preview. Guardar writes the preview's picture through writeJpeg and ends the
 * window's loop. Camera() runs the window, lets go of the device once it has closed whichever way,
 * sets the thread's CallResponse to Cancelled and returns whether a file was written.
 */
#include "clinical/Camera.h"

#include "clinical/CapturePreview.h"

#include "framework/Await.h"
#include "framework/ControlButton.h"
#include "framework/ControlLabels.h"
#include "framework/ControlList.h"
#include "framework/ControlShapes.h"
#include "framework/MessageBoxes.h"
#include "framework/Requests.h"
#include "framework/Window.h"
#include "platform/CaptureDevices.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFormLayout>
#include <QImageWriter>
#include <QSaveFile>
#include <QTreeWidget>

#include <memory>

namespace nidora::clinical {
namespace {

using framework::DialogRect;

// At most this many devices are listed.
constexpr int kListedDevices = 10;
// QImageWriter's quality setting, on its 0 to 100 scale.
constexpr int kJpegQuality = 90;

// Writes the picture as a JPEG file in one step: the file of that name is replaced only once
// the whole picture is written, so a failed write never spoils an earlier photo.
bool writeJpeg(const QImage& picture, const QString& path)
{
    // A null image means nothing has been shown yet: no file is opened, so an existing photo of
    // that name stays as it is.
    if (picture.isNull())
        return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QImageWriter writer(&file, "jpg");
    writer.setQuality(kJpegQuality);
    // commit() runs only after a successful write; when it is skipped, the uncommitted QSaveFile
    // discards its temporary file and the old file is untouched.
    return writer.write(picture) && file.commit();
}

// The device's picture formats to choose from; the index chosen, or -1 when cancelled.
int chooseFormat(QWidget* parent, const QStringList& formats, int current)
{
    QDialog dialog(parent);
    dialog.setWindowTitle(QStringLiteral("Opciones de la cámara"));
    auto* layout = new QFormLayout(&dialog);
    auto* choice = new QComboBox(&dialog);
    choice->setObjectName(QStringLiteral("?Formato"));
    choice->addItems(formats);
    // A negative current index preselects the first format instead of leaving the box empty.
    choice->setCurrentIndex(std::max(0, current));
    layout->addRow(QStringLiteral("Formato de imagen:"), choice);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("?Aceptar"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Cancelar"));
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addRow(buttons);
    // Only an accepted dialog gives an index; Cancel gives -1, which chooseOptions takes as no
    // change.
    return framework::awaitDialog(dialog) == QDialog::Accepted ? choice->currentIndex() : -1;
}

class CameraWindow final : public framework::Window {
public:
    explicit CameraWindow(const QString& baseName)
        : Window(QStringLiteral("Camera"))
        , baseName_(baseName)
    {
        setCaption(QStringLiteral("Captura foto de cámara"));
        setIcon(QIcon(framework::findPictureFile(QStringLiteral("webcam.ico"))));
        setFont(QStringLiteral("MS Sans Serif"), 8);
        setSize(263, 138);
        setCentred();
        auto& region
            = add<framework::RegionControl>(QStringLiteral("?REGION1"), DialogRect { 71, 8, 120, 80 });
        // The preview is a child of the region's widget, so Qt deletes it along with the window.
        preview_ = new CapturePreview(region.widget());
        add<framework::PromptControl>(
            QStringLiteral("?PROMPT5"), DialogRect { 63, 96, 30, 10 }, QStringLiteral("Cámara:"));
        devices_ = &add<framework::ListControl>(
            QStringLiteral("?LIST1"), DialogRect { 95, 96, 106, 10 }, QStringList { QString() });
        static_cast<QTreeWidget*>(devices_->widget())->setHeaderHidden(true);
        connect_ = &add<framework::ButtonControl>(
            QStringLiteral("?BUTTON4"), DialogRect { 8, 116, 56, 14 }, QStringLiteral("Conectar"));
        disconnect_ = &add<framework::ButtonControl>(
            QStringLiteral("?BUTTON6"), DialogRect { 68, 116, 56, 14 }, QStringLiteral("Desconectar"));
        options_ = &add<framework::ButtonControl>(
            QStringLiteral("?BUTTON5"), DialogRect { 128, 116, 56, 14 }, QStringLiteral("Opciones"));
        save_ = &add<framework::ButtonControl>(
            QStringLiteral("?BUTTON1"), DialogRect { 188, 116, 59, 14 }, QStringLiteral("Guardar Imagen"));
        // Desconectar and Opciones stay disabled until a connection exists; Conectar and Guardar
        // Imagen are always enabled.
        showConnected(false);
    }

    bool written() const { return written_; }
    // After the window has closed, whichever way: lets go of the camera.
    void releaseDevice() { connection_.reset(); }

protected:
    void onOpened() override
    {
        std::vector<QStringList> rows;
        // mid(0, 10) keeps at most the first ten names; with three devices there are three rows,
        // and with none the list stays empty.
        for (const QString& name : platform::CaptureDeviceService::current().names().mid(0, kListedDevices))
            rows.push_back({ name });
        devices_->setRows(rows);
        if (!rows.empty())
            devices_->setCurrentRow(0);
    }

    int onAccepted(framework::Control& control) override
    {
        // Only Guardar returns its own result and so ends the loop; every other button returns
        // GoOn and the window stays open.
        if (&control == connect_)
            connectDevice();
        else if (&control == disconnect_)
            disconnectDevice();
        else if (&control == options_)
            chooseOptions();
        else if (&control == save_)
            return savePhoto();
        return framework::handled::GoOn;
    }

private:
    void showConnected(bool connected)
    {
        disconnect_->setEnabled(connected);
        options_->setEnabled(connected);
    }

    // Always the first device, whichever row is highlighted.
    void connectDevice()
    {
        if (devices_->rowCount() == 0) {
            framework::showMessage(QStringLiteral("No hay ninguna cámara conectada a la computadora."));
            return;
        }
        // Device 0 is always opened, whatever row is highlighted; an empty list has already been
        // reported above.
        connection_ = platform::CaptureDeviceService::current().connect(0);
        if (!connection_) {
            framework::showMessage(QStringLiteral("No se pudo conectar la cámara."));
            return;
        }
        // The callback holds this and reads connection_, which is valid until the connection is
        // reset on disconnect or by releaseDevice.
        connection_->onPicture([this] { preview_->show(connection_->picture()); });
        showConnected(true);
    }

    void disconnectDevice()
    {
        // Destroying the connection stops the pictures; the preview keeps the last picture it was
        // given, so it can still be saved.
        connection_.reset();
        showConnected(false);
    }

    void chooseOptions()
    {
        if (!connection_)
            return;
        const QStringList formats = connection_->formats();
        if (formats.isEmpty()) {
            framework::showMessage(QStringLiteral("La cámara no ofrece formatos para elegir."));
            return;
        }
        const int chosen = chooseFormat(widget(), formats, connection_->currentFormat());
        // chosen is -1 on Cancel, and the connection is checked again after the dialog returns,
        // before the format is set.
        if (chosen >= 0 && connection_)
            connection_->setFormat(chosen);
    }

    // The picture shown goes to the photo's file, the camera's last one when it has been
    // disconnected since; with none shown yet nothing is written, so an earlier photo of the
    // patient is never replaced by a blank one.
    int savePhoto()
    {
        const QImage picture = preview_->picture();
        // The file name is the trimmed base name plus .jpg in the current directory: a base name
        // of " 1234 " gives 1234.jpg.
        const QString path = QDir::current().filePath(baseName_.trimmed() + QStringLiteral(".jpg"));
        written_ = writeJpeg(picture, path);
        if (!written_)
            framework::showMessage(
                QString::fromUtf8(kPhotoNotWritten), { QStringLiteral("error"), QMessageBox::Question });
        // The beep sounds and the loop ends whether or not the write worked, so a failed save also
        // closes the window, after the message.
        QApplication::beep();
        return framework::handled::EndLoop;
    }

    QString baseName_;
    CapturePreview* preview_ = nullptr;
    framework::ListControl* devices_ = nullptr;
    framework::ButtonControl* connect_ = nullptr;
    framework::ButtonControl* disconnect_ = nullptr;
    framework::ButtonControl* options_ = nullptr;
    framework::ButtonControl* save_ = nullptr;
    std::unique_ptr<platform::CaptureConnection> connection_;
    bool written_ = false;
};

} // namespace

bool Camera(const QString& photoBaseName)
{
    CameraWindow window(photoBaseName);
    window.run();
    // run() returns only once the window has closed, so the camera is freed after any way of
    // leaving it.
    window.releaseDevice();
    // CallResponse is Cancelled whatever happened; callers learn whether a photo was saved from
    // the return value.
    framework::currentThread().CallResponse = Cancelled;
    return window.written();
}

} // namespace nidora::clinical
