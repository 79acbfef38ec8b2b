// What an access object does when the storage finds its file damaged.
#include "data/access/AccessObject.h"

#include "core/ErrorManager.h"
#include "data/access/FilesInProcess.h"
#include "data/access/KeyRebuilds.h"

#include <QDir>

#include <utility>

namespace nidora::data {

namespace message = core::message;

namespace {

// The program cannot mend damaged records; the practice's backup can.
constexpr const char* kDamagedFile = "el archivo está dañado y debe restaurarse desde una copia de seguridad";
// No backup holds the users file: whoever keeps the folder replaces or removes it.
constexpr const char* kDamagedUsersFile
    = "el archivo de usuarios está dañado y ninguna copia de seguridad lo guarda: reemplácelo por una "
      "copia propia de ACCESOS.QVM o retírelo de la carpeta de datos; sin él el sistema empieza como "
      "una instalación nueva, se ingresa con la clave maestra y se vuelven a crear los usuarios";
// Damage the check of the files found where no window looks: the program goes on.
constexpr const char* kDamagedUnused
    = "El archivo %1 está dañado y debe restaurarse desde una copia de seguridad (Archivo, Restaurar "
      "Backup). Hasta entonces no se abre ninguna ventana que lo use.";

bool scratchFile(FileId file)
{
    return file == FileId::OUTPUT || file == FileId::GRAFICO;
}

} // namespace

QString AccessObject::damagedText() const
{
    return QString::fromUtf8(desc_.enciphered ? kDamagedUsersFile : kDamagedFile);
}

Outcome AccessObject::damagedFile(const Outcome& outcome) const
{
    Outcome told = outcome;
    told.text = damagedText() + QStringLiteral(": ") + outcome.text;
    return told;
}

QString AccessObject::diskPath() const
{
    return QDir::current().absoluteFilePath(diskFileName());
}

bool AccessObject::refusedAsDamaged()
{
    if (copy_ || !filesInProcess::markedDamaged(id_, diskPath()))
        return false;
    errors_.tell(QString::fromUtf8(kDamagedUnused).arg(desc_.label));
    report(message::OpenError,
        errorArgs(damagedFile(Outcome { Status::Damaged, nullptr, 0, diskFileName() })), false);
    return true;
}

AccessResult AccessObject::damagedRecords(const Outcome& found)
{
    // Found by the check of the files in a file that nothing else holds open (no other thread,
    // nor this one before the check): nothing of it is on screen, and the program goes on so that
    // the file can be restored.
    if (checking_ && users_ <= 1 && filesInProcess::holders(id_) <= (file_ ? 1 : 0)) {
        filesInProcess::markDamaged(id_, diskPath());
        errors_.tell(QString::fromUtf8(kDamagedUnused).arg(desc_.label));
        return report(message::OpenError, errorArgs(damagedFile(found)), false);
    }
    return report(message::OpenError, errorArgs(damagedFile(found)), true);
}

bool AccessObject::scratch() const
{
    return scratchFile(id_);
}

AccessResult AccessObject::remake()
{
    file_.reset();
    order_ = nullptr;
    from_ = Position {};
    DataFile::removeFile(diskFileName());
    Outcome last;
    return openAttempts(last);
}

AccessResult AccessObject::damaged(int number, const Outcome& outcome)
{
    damage_ = Damage { number, outcome };
    if (file_->inTransaction()) {
        // The transaction still holds the file, and after damage SQLite lets it write no
        // more: the file is examined once the transaction has been rolled back.
        errors_.setLastError({ 0, outcome.code, outcome.text, desc_.label, {}, {} });
        return AccessResult::Failed;
    }
    return mendDamage();
}

AccessResult AccessObject::mendDamage()
{
    if (!damage_ || !file_ || file_->inTransaction())
        return AccessResult::Ok;
    const Damage damage = *std::exchange(damage_, std::nullopt);
    const Outcome found = file_->examine(damage.outcome);
    // Nothing wrong here: the damage lay in another file of a transaction, which is examined
    // when its own failure is told. This failure is told as it came.
    if (found.ok())
        return report(damage.message, errorArgs(damage.outcome), true);
    // Mended, the keys are sound again; the operation that met them failed and may be retried.
    const AccessResult mended = mend(found);
    return mended == AccessResult::Ok ? AccessResult::Failed : mended;
}

AccessResult AccessObject::mend(const Outcome& found)
{
    // A scratch file holds nothing that lasts beyond the window that fills it.
    if (scratch())
        return remake();
    if (found.status != Status::KeysDamaged)
        return damagedRecords(found);
    report(message::InvalidKey, errorArgs(found), true);
    const Outcome rebuilt = file_->rebuildKeys();
    if (!rebuilt.ok())
        return report(message::KeyRebuildError, errorArgs(rebuilt), true);
    ++keyRebuilds_;
    noteKeysRebuilt(id_);
    return AccessResult::Ok;
}

AccessResult AccessObject::checkWhole()
{
    checking_ = true;
    AccessResult result = open();
    if (result == AccessResult::Ok) {
        const Outcome found = file_->checkIntegrity();
        result = found.ok() ? AccessResult::Ok : mend(found);
        close();
    }
    checking_ = false;
    return result;
}

} // namespace nidora::data
