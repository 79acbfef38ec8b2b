/*
 * Keeps each record as one authenticated-encrypted blob bound to its row identity, with keyed
 * hashes of the unique keys stored beside it in plain columns so that SQLite's unique indexes and
 * full-key lookups work without the password-less reader learning the values. prepare derives one
 * master key from the password with Argon2id and splits it into a seal key and a hash key; until
 * it succeeds, open refuses everything. Writes go through bindRow and add, which insert first and
 * seal once SQLite has assigned the identity; reads go through decodeRow, which opens the seal and
 * checks the stored hashes against the record. Ordered reads cannot use the hashes, so sorted,
 * pageByKey, highest and partial fetches open every row and sort in memory.
 */
#include "data/storage/EncipheredStore.h"

#include "core/Cp1252.h"
#include "data/storage/KeyOrderGuard.h"
#include "data/storage/RecordCodec.h"
#include "data/storage/SqliteConnection.h"

#include <QtEndian>

#include <sodium.h>

#include <algorithm>
#include <cstring>

namespace nidora::data {
namespace {

// Holds nonce, ciphertext and tag of the encoded record; quoted so it can be spliced into SQL
// text.
constexpr const char* kSealedColumn = "\"_sealed\"";
// A one-row table holding the salt, the Argon2id costs and the sealed proof.
constexpr const char* kCipherTable = "\"cipher\"";
// What the check value seals: a password that opens it opens the records.
constexpr const char* kProof = "nidora users";
// libsodium's key derivation needs a context of exactly 8 bytes; subkey ids 1 and 2 give
// independent seal and hash keys from the one master key.
constexpr const char* kKdfContext = "NIDOUSER";
constexpr std::uint64_t kSealSubkey = 1;
constexpr std::uint64_t kHashSubkey = 2;

// One blob column per unique key, named by the key's position in the description, e.g. key 2 gives
// "_key_2".
QByteArray hashColumn(int key)
{
    return "\"_key_" + QByteArray::number(key) + '"';
}

// Little-endian so associated data and length prefixes are the same bytes on every host; e.g. 1
// becomes 01 followed by seven zero bytes.
QByteArray identityBytes(std::int64_t id)
{
    QByteArray bytes(8, '\0');
    qToLittleEndian(id, bytes.data());
    return bytes;
}

const unsigned char* bytesOf(const QByteArray& bytes)
{
    return reinterpret_cast<const unsigned char*>(bytes.constData());
}
unsigned char* bytesOf(QByteArray& bytes)
{
    return reinterpret_cast<unsigned char*>(bytes.data());
}

} // namespace

// Only unique keys get a hash column; the order of hashedKeys_ fixes the column order that
// definition, rowColumns, writeColumns and bindKeyHashes must all share.
EncipheredStore::EncipheredStore(const FileDesc& file)
    : RecordStore(file)
{
    for (std::size_t k = 0; k < file.keys.size(); ++k) {
        if (file.keys[k].unique)
            hashedKeys_.push_back(int(k));
    }
}

// Wipes the derived keys so they do not linger in freed memory.
EncipheredStore::~EncipheredStore()
{
    sodium_memzero(sealKey_.data(), sealKey_.size());
    sodium_memzero(hashKey_.data(), hashKey_.size());
}

SchemaDefinition EncipheredStore::definition() const
{
    SchemaDefinition definition;
    // Columns run id, version, sealed, then one hash per unique key, the same order rowColumns
    // gives after id and version in every SELECT.
    QByteArray records = QByteArray("CREATE TABLE ") + kRecordTable + " (" + kIdColumn
        + " INTEGER PRIMARY KEY AUTOINCREMENT, " + kVersionColumn + " INTEGER NOT NULL DEFAULT 1, "
        + kSealedColumn + " BLOB NOT NULL";
    for (int key : hashedKeys_)
        records += ", " + hashColumn(key) + " BLOB";
    // verifySchema compares this text with what the file stores, so any change to it makes files
    // built with the old text read as damaged.
    definition.tables.push_back({ "records", records + ") STRICT" });
    definition.tables.push_back({ "cipher",
        QByteArray("CREATE TABLE ") + kCipherTable
            + " (salt BLOB NOT NULL, opslimit INTEGER NOT NULL, memlimit INTEGER NOT "
              "NULL, proof BLOB NOT NULL) STRICT" });
    // A record without an entry has a NULL hash, and NULLs never collide on a unique index.
    for (int key : hashedKeys_) {
        definition.indexes.push_back({ schema_.file().keys[std::size_t(key)].name.toUtf8(),
            "CREATE UNIQUE INDEX " + sql::quoted(schema_.file().keys[std::size_t(key)].name) + " ON "
                + kRecordTable + " (" + hashColumn(key) + ")" });
    }
    return definition;
}

// With fresh, draws a new salt and writes the cipher row with a sealed proof; otherwise reads the
// cipher row, derives keys from its stored salt and costs, and accepts the password only if the
// proof opens to kProof. An empty password is refused before any work.
Outcome EncipheredStore::prepare(sql::Connection& connection, bool fresh, const QByteArray& password)
{
    if (sodium_init() < 0)
        return failure(Status::Error, QStringLiteral("the cipher library could not start"));
    if (password.isEmpty())
        return failure(
            Status::Damaged, QStringLiteral("%1 opens only with its password").arg(schema_.file().label));
    QByteArray salt(crypto_pwhash_SALTBYTES, '\0');
    std::int64_t ops = std::int64_t(kOpsLimit);
    std::int64_t mem = std::int64_t(kMemLimit);
    QByteArray proof;
    if (fresh) {
        randombytes_buf(salt.data(), std::size_t(salt.size()));
    } else {
        sql::Statement* statement
            = connection.prepare(QByteArray("SELECT salt, opslimit, memlimit, proof FROM ") + kCipherTable);
        if (!statement)
            return failure(connection.error());
        sql::Connection::Use use(statement);
        if (!statement->step())
            return statement->ok()
                ? failure(Status::Damaged, QStringLiteral("the file has no cipher settings"))
                : failure(connection.error());
        salt = statement->blob(0);
        ops = statement->int64(1);
        mem = statement->int64(2);
        proof = statement->blob(3);
    }
    // Costs far beyond ours would stall the open: the file is not ours.
    if (salt.size() != qsizetype(crypto_pwhash_SALTBYTES) || ops < 1 || ops > 16 || mem < 8192
        || mem > (std::int64_t(1) << 30))
        return failure(Status::Damaged, QStringLiteral("the cipher settings are not valid"));
    // 32 bytes, the size crypto_kdf expects for its master key; zeroed as soon as both subkeys are
    // drawn from it.
    std::array<unsigned char, 32> master {};
    if (crypto_pwhash(master.data(), master.size(), password.constData(), std::size_t(password.size()),
            bytesOf(salt), std::uint64_t(ops), std::size_t(mem), crypto_pwhash_ALG_ARGON2ID13)
        != 0)
        return failure(Status::Error, QStringLiteral("the key could not be derived (out of memory)"));
    crypto_kdf_derive_from_key(sealKey_.data(), sealKey_.size(), kSealSubkey, kKdfContext, master.data());
    crypto_kdf_derive_from_key(hashKey_.data(), hashKey_.size(), kHashSubkey, kKdfContext, master.data());
    sodium_memzero(master.data(), master.size());
    // Set before the proof check because open refuses while it is false; cleared again on a wrong
    // password so no later call uses keys derived from it.
    keyed_ = true;

    if (!fresh) {
        QByteArray plain;
        // The proof is sealed and opened with identity 0, the same as when it is written in
        // prepare's fresh branch.
        if (!open(proof, 0, plain) || plain != kProof) {
            keyed_ = false;
            return failure(
                Status::Damaged, QStringLiteral("the password does not open %1").arg(schema_.file().label));
        }
        return {};
    }
    sql::Statement* insert = connection.prepare(
        QByteArray("INSERT INTO ") + kCipherTable + " (salt, opslimit, memlimit, proof) VALUES (?, ?, ?, ?)");
    if (!insert)
        return failure(connection.error());
    sql::Connection::Use use(insert);
    insert->bindBlob(1, salt);
    insert->bind(2, ops);
    insert->bind(3, mem);
    insert->bindBlob(4, seal(kProof, 0));
    insert->step();
    return insert->ok() ? Outcome {} : failure(connection.error());
}

// Layout is a random 24-byte nonce, then ciphertext, then a 16-byte tag, so a 10-byte record seals
// to 50 bytes. The identity as associated data binds the blob to its row: the same blob copied
// into another row fails to open there.
QByteArray EncipheredStore::seal(const QByteArray& plain, std::int64_t id) const
{
    const QByteArray extra = identityBytes(id);
    constexpr int nonceBytes = crypto_aead_xchacha20poly1305_ietf_NPUBBYTES;
    QByteArray sealed(nonceBytes + plain.size() + qsizetype(crypto_aead_xchacha20poly1305_ietf_ABYTES), '\0');
    randombytes_buf(sealed.data(), nonceBytes);
    unsigned long long length = 0;
    crypto_aead_xchacha20poly1305_ietf_encrypt(bytesOf(sealed) + nonceBytes, &length, bytesOf(plain),
        std::uint64_t(plain.size()), bytesOf(extra), std::uint64_t(extra.size()), nullptr, bytesOf(sealed),
        sealKey_.data());
    sealed.resize(nonceBytes + qsizetype(length));
    return sealed;
}

// Returns false without keys, on a blob shorter than nonce plus tag (40 bytes), on a different
// identity or on any changed byte; plain holds the record only when true is returned.
bool EncipheredStore::open(const QByteArray& sealed, std::int64_t id, QByteArray& plain) const
{
    constexpr int nonceBytes = crypto_aead_xchacha20poly1305_ietf_NPUBBYTES;
    constexpr int tagBytes = crypto_aead_xchacha20poly1305_ietf_ABYTES;
    if (!keyed_ || sealed.size() < nonceBytes + tagBytes)
        return false;
    const QByteArray extra = identityBytes(id);
    plain.resize(sealed.size() - nonceBytes - tagBytes);
    unsigned long long length = 0;
    if (crypto_aead_xchacha20poly1305_ietf_decrypt(bytesOf(plain), &length, nullptr,
            bytesOf(sealed) + nonceBytes, std::uint64_t(sealed.size() - nonceBytes), bytesOf(extra),
            std::uint64_t(extra.size()), bytesOf(sealed), sealKey_.data())
        != 0)
        return false;
    plain.resize(qsizetype(length));
    return true;
}

// Text components are case-folded before hashing, so keys differing only in letter case collide on
// the unique index; doubles use their raw 8 bytes and integers their little-endian bytes. A null
// result, for an all-blank key that does not index blanks, is bound as NULL.
QByteArray EncipheredStore::keyHash(int key, const std::vector<FieldValue>& values) const
{
    const KeyDesc& desc = schema_.file().keys[std::size_t(key)];
    QByteArray input;
    bool blank = true;
    for (std::size_t c = 0; c < desc.components.size() && c < values.size(); ++c) {
        const Column& column = schema_.componentColumn(desc.components[c]);
        const FieldValue stored = storedValue(column, values[c]);
        blank = blank && isBlank(column, stored);
        // Each component length-prefixed, so that ("AB", "C") and ("A", "BC") differ.
        QByteArray part;
        if (const QString* text = std::get_if<QString>(&stored))
            part = cp1252::foldCase(*text).toUtf8();
        else if (const double* d = std::get_if<double>(&stored))
            part = QByteArray(reinterpret_cast<const char*>(d), sizeof *d);
        else
            part = identityBytes(std::get<std::int64_t>(stored));
        input += identityBytes(part.size()) + part;
    }
    if (blank && !desc.blanksIndexed)
        return {};
    // Keyed with hashKey_, so the hashes of guessable values cannot be computed without the
    // password.
    QByteArray hash(crypto_generichash_BYTES, '\0');
    crypto_generichash(bytesOf(hash), std::size_t(hash.size()), bytesOf(input), std::uint64_t(input.size()),
        hashKey_.data(), hashKey_.size());
    return hash;
}

QByteArray EncipheredStore::rowColumns() const
{
    QByteArray columns = kSealedColumn;
    for (int key : hashedKeys_)
        columns += ", " + hashColumn(key);
    return columns;
}

// first is the column of the sealed blob; column 0 must be the identity, since it is the
// associated data the seal was made with.
bool EncipheredStore::decodeRow(const sql::Statement& statement, int first, Record& record)
{
    QByteArray plain;
    const std::unique_ptr<Record> opened = schema_.file().makeRecord();
    if (!open(statement.blob(first), statement.int64(0), plain) || !decodeRecord(schema_, plain, *opened))
        return false;
    // A fetch seeks by the hashes, which lie outside the seal: a row whose hash is not its
    // own record's (two rows' hashes exchanged by hand) would give one user's code another
    // user's record. Such a row is damage, and nothing of it is handed on.
    int column = first + 1;
    for (int key : hashedKeys_) {
        const QByteArray hash = keyHash(key, keyValues(schema_, key, *opened));
        const bool stored = !statement.isNull(column);
        // A stored hash where the record's key is blank, a missing one where it is not, or a
        // differing one all count as damage.
        if (stored == hash.isNull() || (stored && statement.blob(column) != hash))
            return false;
        ++column;
    }
    // Copied only after every check, so record is left untouched when false is returned.
    copyRecord(schema_, *opened, record);
    return true;
}

std::vector<QByteArray> EncipheredStore::writeColumns() const
{
    std::vector<QByteArray> columns { kSealedColumn };
    for (int key : hashedKeys_)
        columns.push_back(hashColumn(key));
    return columns;
}

void EncipheredStore::bindKeyHashes(sql::Statement& statement, int first, const Record& record) const
{
    int parameter = first;
    for (int key : hashedKeys_) {
        const QByteArray hash = keyHash(key, keyValues(schema_, key, record));
        if (hash.isNull())
            statement.bindNull(parameter++);
        else
            statement.bindBlob(parameter++, hash);
    }
}

// first is the sealed parameter; the hashes follow from first + 1 in hashedKeys_ order.
void EncipheredStore::bindRow(sql::Statement& statement, int first, const Record& record, std::int64_t id)
{
    // Identity 0 is a row still to be inserted: it is sealed once SQLite has given it one.
    statement.bindBlob(first, id == 0 ? QByteArray("") : seal(encodeRecord(schema_, record), id));
    bindKeyHashes(statement, first + 1, record);
}

// The insert through the base class and the UPDATE that seals with the new identity are one step
// under the savepoint: a failed UPDATE rolls back the row with its empty placeholder. RELEASE
// still follows ROLLBACK TO, since only it removes the savepoint.
Outcome EncipheredStore::add(const TableRoute& route, const Record& record, RecordRef* added)
{
    if (!route.connection->exec("SAVEPOINT \"seal\""))
        return missing(route);
    RecordRef ref;
    Outcome outcome = RecordStore::add(route, record, &ref);
    if (outcome.ok()) {
        sql::Statement* statement = route.connection->prepare(
            "UPDATE " + route.records() + " SET " + kSealedColumn + " = ? WHERE " + kIdColumn + " = ?");
        sql::Connection::Use use(statement);
        if (statement) {
            statement->bindBlob(1, seal(encodeRecord(schema_, record), ref.id));
            statement->bind(2, ref.id);
            statement->step();
        }
        if (!statement || !statement->ok())
            outcome = missing(route);
    }
    if (!outcome.ok())
        route.connection->exec("ROLLBACK TO \"seal\"");
    route.connection->exec("RELEASE \"seal\"");
    if (outcome.ok() && added)
        *added = ref;
    return outcome;
}

// Looks through the hash columns with exceptId excluded, so an updated record does not find its
// own row; a blank key that is not indexed is skipped, as its NULL never collides.
const KeyDesc* EncipheredStore::duplicatedKey(
    const TableRoute& route, const Record& record, std::int64_t exceptId)
{
    for (int key : hashedKeys_) {
        const QByteArray hash = keyHash(key, keyValues(schema_, key, record));
        if (hash.isNull())
            continue;
        sql::Statement* statement = route.connection->prepare("SELECT 1 FROM " + route.records() + " WHERE "
            + hashColumn(key) + " = ? AND " + kIdColumn + " <> ? LIMIT 1");
        if (!statement)
            continue;
        sql::Connection::Use use(statement);
        statement->bindBlob(1, hash);
        statement->bind(2, exceptId);
        if (statement->step())
            return &schema_.file().keys[std::size_t(key)];
    }
    return nullptr;
}

// Opens every row, drops rows blank in the key unless blanks are indexed (as a NULL hash would),
// then sorts by key with the identity as tie-break so the order is total and paging can resume at
// an exact row. Each call costs a pass over the whole file.
Outcome EncipheredStore::sorted(const TableRoute& route, int key, std::vector<Row>& rows)
{
    sql::Statement* statement = route.connection->prepare("SELECT " + QByteArray(kIdColumn) + ", "
        + kVersionColumn + ", " + rowColumns() + " FROM " + route.records());
    std::vector<Row> all;
    const Outcome outcome = collect(statement, route, all);
    if (!outcome.ok())
        return outcome;
    const KeyDesc& desc = schema_.file().keys[std::size_t(key)];
    std::vector<std::pair<std::vector<FieldValue>, Row>> keyed;
    for (Row& row : all) {
        std::vector<FieldValue> values = keyValues(schema_, key, *row.record);
        bool blank = true;
        for (std::size_t c = 0; c < values.size(); ++c)
            blank = blank && isBlank(schema_.componentColumn(desc.components[c]), values[c]);
        if (!blank || desc.blanksIndexed)
            keyed.emplace_back(std::move(values), std::move(row));
    }
    std::sort(keyed.begin(), keyed.end(), [&](const auto& a, const auto& b) {
        const int order = compareKeyValues(schema_, key, a.first, b.first, desc.components.size());
        return order != 0 ? order < 0 : a.second.ref.id < b.second.ref.id;
    });
    for (auto& [values, row] : keyed)
        rows.push_back(std::move(row));
    return {};
}

Outcome EncipheredStore::fetch(
    const TableRoute& route, int key, const std::vector<FieldValue>& values, Record& record, RecordRef* ref)
{
    const KeyDesc& desc = schema_.file().keys[std::size_t(key)];
    const QString notFound = QStringLiteral("no record for the key %1").arg(desc.name);
    // A key that is not unique, or fewer values than the key has, cannot use a hash: the sorted
    // scan returns the first match in key order.
    const std::size_t count = std::min(values.size(), desc.components.size());
    if (desc.unique && count == desc.components.size()) {
        const QByteArray hash = keyHash(key, values);
        if (hash.isNull())
            return failure(Status::NotFound, notFound);
        sql::Statement* statement
            = route.connection->prepare("SELECT " + QByteArray(kIdColumn) + ", " + kVersionColumn + ", "
                + rowColumns() + " FROM " + route.records() + " WHERE " + hashColumn(key) + " = ?");
        if (statement)
            statement->bindBlob(1, hash);
        return readOne(statement, route, record, ref, notFound);
    }
    std::vector<Row> rows;
    const Outcome outcome = sorted(route, key, rows);
    if (!outcome.ok())
        return outcome;
    for (const Row& row : rows) {
        if (compareKeyValues(schema_, key, keyValues(schema_, key, *row.record), values, count) == 0) {
            copyRecord(schema_, *row.record, record);
            if (ref)
                *ref = row.ref;
            return {};
        }
    }
    return failure(Status::NotFound, notFound);
}

Outcome EncipheredStore::pageByKey(const TableRoute& route, int key, const Position& from,
    Direction direction, int n, const RowVisitor& visit)
{
    std::vector<Row> rows;
    const Outcome outcome = sorted(route, key, rows);
    if (!outcome.ok())
        return outcome;
    const KeyDesc& desc = schema_.file().keys[std::size_t(key)];
    const bool forward = direction == Direction::Forward;
    const std::size_t count = std::min(from.values.size(), desc.components.size());
    // With a full key and an identity the position names one row, which is itself skipped;
    // otherwise every row equal on the given prefix is visited. E.g. forward from ("SMITH", 7):
    // ("SMITH", 7) is skipped and ("SMITH", 9) is visited.
    const bool resume = count == desc.components.size() && from.id != 0;
    // Whether a row lies at or beyond the position in the reading direction.
    auto reached = [&](const Row& row) {
        if (count == 0)
            return true;
        int order = compareKeyValues(schema_, key, keyValues(schema_, key, *row.record), from.values, count);
        if (resume && order == 0)
            order = row.ref.id < from.id ? -1 : (row.ref.id > from.id ? 1 : 0);
        // Flipping the sign lets one test serve both directions, the rows having been reversed for
        // a backward read.
        if (!forward)
            order = -order;
        return resume ? order > 0 : order >= 0;
    };
    if (!forward)
        std::reverse(rows.begin(), rows.end());
    // The count is checked before each visit, so n of 0 visits nothing.
    int visited = 0;
    for (const Row& row : rows) {
        if (visited == n)
            break;
        if (reached(row)) {
            visit(row.ref, *row.record);
            ++visited;
        }
    }
    return {};
}

Outcome EncipheredStore::highest(const TableRoute& route, int key, std::int64_t& value)
{
    std::vector<Row> rows;
    const Outcome outcome = sorted(route, key, rows);
    if (!outcome.ok())
        return outcome;
    if (rows.empty())
        return failure(Status::NotFound,
            QStringLiteral("the key %1 is empty").arg(schema_.file().keys[std::size_t(key)].name));
    // The last row in ascending order has the largest key; only its first component counts, and a
    // value that is not an integer gives 0.
    const FieldValue first = keyValues(schema_, key, *rows.back().record).front();
    const std::int64_t* number = std::get_if<std::int64_t>(&first);
    value = number ? *number : 0;
    return {};
}

} // namespace nidora::data
