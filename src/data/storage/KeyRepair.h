#pragma once

#include "data/storage/StorageOutcome.h"

#include <QStringList>

// Where damage to a data file lies, and the mending of its keys: the keys are a function of the
// records, so damage that goes with them is mended by making them again from the records. Also
// the one-time re-index of a file whose keys were built in the first files' order.
namespace nidora::data {

namespace sql {
class Connection;
}
class RecordStore;

// The problems a check found, classified: KeysDamaged when they go away without the keys,
// Damaged when the records have them too.
Outcome classifyDamage(sql::Connection& connection, const QStringList& found);

// After the storage reported damage on the connection (outside any transaction): where it
// lies. The quick check sees every page and record but not whether an index's entries match
// the records; SQLite says so itself when a write meets such an entry.
Outcome examineDamage(sql::Connection& connection, const Outcome& failed);

// Drops every index there is and makes the file's keys again from the records, keeping the
// change only when the quick check then finds the file sound.
Outcome rebuildIndexes(sql::Connection& connection, const RecordStore& store);

// On opening a file whose schema check found its keys differ (verified): when its keys are
// those of the first files' order it re-indexes the file in the key order and answers how that
// went (a file opened read-only keeps its old keys and is Ok); otherwise verified stands.
Outcome reindexInKeyOrder(
    sql::Connection& connection, const RecordStore& store, bool readOnly, const Outcome& verified);

} // namespace nidora::data
