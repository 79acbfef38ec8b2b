/*
 * Writes changes and deletes of one file's record together with the related child records its
 * relation specs reach. Relations are built from the dictionary on first use. The files involved
 * are collected recursively, each once, and transact opens them all, runs the work in one
 * FileTransaction, commits or rolls back, mends damage and closes them. Work returns Step values,
 * where Refused marks a rule saying no. Children are read a page at a time, then written one by
 * one through the child's own changeWithin or deleteWithin, or in one statement when nothing
 * further hangs on them.
 */
#include "data/access/RelationObject.h"

#include "core/ErrorManager.h"
#include "data/access/AccessBuffer.h"
#include "data/access/BufferGuard.h"
#include "data/access/Dictionary.h"
#include "data/storage/FileTransaction.h"

#include <algorithm>
#include <stdexcept>

namespace nidora::data {

namespace message = core::message;

using core::Answer;
using core::MessageArgs;

namespace {

// A name the description lacks is an error in the relation specs, not a user error, so it throws
// instead of reporting a message.
const FieldDesc& fieldNamed(const FileDesc& file, const char* name)
{
    const FieldDesc* field = file.field(QString::fromUtf8(name));
    if (!field)
        throw std::logic_error(std::string(name) + " is not a field of " + file.label.toStdString());
    return *field;
}

// Also true for an empty vector, since all_of over no elements holds.
bool allBlank(const std::vector<FieldValue>& values)
{
    return std::all_of(values.begin(), values.end(), [](const FieldValue& v) { return isBlankValue(v); });
}

// A linear search keeps insertion order, which is the order the files are opened in and, reversed,
// closed in. The added flag tells callers whether to recurse, which stops cycles between related
// files.
void addOnce(std::vector<RelationObject*>& files, RelationObject* file, bool& added)
{
    added = std::find(files.begin(), files.end(), file) == files.end();
    if (added)
        files.push_back(file);
}

// Rows read per page while the children of a record are collected.
constexpr int kChildPage = 256;

} // namespace

RelationObject::RelationObject(AccessObject& access)
    : access_(access)
{
}

// Built once and cached. Each spec gives the related file's RelationObject; a child relation also
// resolves its child key and pairs each parent field with its child field. A parent entry keeps a
// null key and no links.
const std::vector<RelationObject::Relation>& RelationObject::relations()
{
    if (relations_)
        return *relations_;
    auto registered = std::make_unique<std::vector<Relation>>();
    Dictionary& dictionary = access_.dictionary();
    for (const RelationSpec& spec : relationSpecs(access_.id())) {
        Relation relation { &dictionary.relation(spec.other), &spec, nullptr, {} };
        if (!spec.parentEntry) {
            const FileDesc& child = relation.other->access().desc();
            // The key's leading components must be the linking fields in link order. Example:
            // links (provider, date) need components 0 and 1 to be those two fields; a key leading
            // with date throws.
            relation.childKey = &relation.other->access().key(spec.childKey);
            for (std::size_t k = 0; k < spec.links.size(); ++k) {
                const FieldDesc& childField = fieldNamed(child, spec.links[k].childField);
                // Children are found by the key's leading components, so the links must be them.
                if (k >= relation.childKey->components.size()
                    || &child.fields[std::size_t(relation.childKey->components[k])] != &childField)
                    throw std::logic_error(
                        std::string(spec.childKey) + " does not lead with the linking fields");
                relation.links.emplace_back(
                    &fieldNamed(access_.desc(), spec.links[k].parentField), &childField);
            }
        }
        registered->push_back(std::move(relation));
    }
    // Stored only after every spec has passed its checks, so a throw caches nothing and the next
    // call builds again.
    relations_ = std::move(registered);
    return *relations_;
}

// ---- the files involved ---------------------------------------------------------------------

void RelationObject::reachable(Files& files)
{
    // Follows relations of both kinds, parent entries included, so open and close reach every
    // related file. A file already listed ends the recursion.
    bool added = false;
    addOnce(files, this, added);
    if (!added)
        return;
    for (const Relation& relation : relations())
        relation.other->reachable(files);
}

void RelationObject::changeSet(Files& files)
{
    bool added = false;
    addOnce(files, this, added);
    if (!added)
        return;
    for (const Relation& relation : relations()) {
        // A child joins only when the change rule writes to it (Cascade or Clear), and its own
        // change rules are then followed in turn.
        if (!relation.spec->parentEntry
            && (relation.spec->onChange == Rule::Cascade || relation.spec->onChange == Rule::Clear))
            relation.other->changeSet(files);
    }
}

void RelationObject::deleteSet(Files& files)
{
    bool added = false;
    addOnce(files, this, added);
    if (!added)
        return;
    // Cascade deletes the children, so their delete rules follow. Clear rewrites them, so their
    // change rules follow instead. Restrict and None add no file.
    for (const Relation& relation : relations()) {
        if (relation.spec->parentEntry)
            continue;
        // A cleared child is written through its own change, so its update rules come in.
        if (relation.spec->onDelete == Rule::Cascade)
            relation.other->deleteSet(files);
        else if (relation.spec->onDelete == Rule::Clear)
            relation.other->changeSet(files);
    }
}

namespace {
// Keeps the collection order, so this file's id comes first.
std::vector<FileId> idsOf(const std::vector<RelationObject*>& files)
{
    std::vector<FileId> ids;
    for (RelationObject* file : files)
        ids.push_back(file->access().id());
    return ids;
}
} // namespace

std::vector<FileId> RelationObject::changeFiles()
{
    Files files;
    changeSet(files);
    return idsOf(files);
}

std::vector<FileId> RelationObject::deleteFiles()
{
    Files files;
    deleteSet(files);
    return idsOf(files);
}

// ---- opening --------------------------------------------------------------------------------

AccessResult RelationObject::open(bool withRelated)
{
    Files files;
    if (withRelated)
        reachable(files);
    else
        files.push_back(this);
    // Opens in collection order. On the first failure the files already opened are closed in
    // reverse and that failure is returned, so nothing stays held.
    for (std::size_t k = 0; k < files.size(); ++k) {
        const AccessResult opened = files[k]->access().open();
        if (opened != AccessResult::Ok) {
            while (k > 0)
                files[--k]->access().close();
            return opened;
        }
    }
    return AccessResult::Ok;
}

void RelationObject::close(bool withRelated)
{
    Files files;
    if (withRelated)
        reachable(files);
    else
        files.push_back(this);
    // The relations are cached, so the files reached here are the ones the matching open reached.
    for (RelationObject* file : files)
        file->access().close();
}

// ---- transactions ---------------------------------------------------------------------------

RelationObject::Step RelationObject::stepOf(AccessResult result)
{
    // Only Ok becomes Done and only Fatal stays Fatal; every other result, Cancelled included,
    // becomes Failed.
    switch (result) {
    case AccessResult::Ok:
        return Step::Done;
    case AccessResult::Fatal:
        return Step::Fatal;
    default:
        return Step::Failed;
    }
}

RelationObject::Step RelationObject::transact(
    const Files& files, const std::function<Step()>& work, int writeMessage)
{
    std::size_t opened = 0;
    Step step = Step::Done;
    for (; opened < files.size(); ++opened) {
        // Stops at the first file that fails; opened then counts only the files this call must
        // close.
        step = stepOf(files[opened]->access().open());
        if (step != Step::Done)
            break;
    }
    if (step == Step::Done) {
        std::vector<DataFile*> dataFiles;
        for (RelationObject* file : files) {
            // Each file regains write access and hands over its DataFile, so the transaction
            // covers all of them in collection order.
            file->access().regainWriteAccess();
            dataFiles.push_back(file->access().file());
        }
        FileTransaction transaction(dataFiles);
        // Waits up to transactionLimit_ for the files. If the transaction cannot begin, the
        // transaction error is reported and no work runs.
        const Outcome begun = transaction.begin(transactionLimit_);
        if (!begun.ok()) {
            step = stepOf(access_.reportOutcome(message::TransactionError, begun, true));
        } else {
            step = work();
            if (step == Step::Done) {
                // Commits only when the work finished. A refused or failed step leaves its writes
                // to the rollback below.
                const Outcome committed = transaction.commit();
                if (!committed.ok())
                    step = stepOf(access_.reportOutcome(writeMessage, committed, true));
            }
            // Runs on every path after a successful begin, committed or not.
            transaction.rollback();
        }
        // Damage a write met inside the transaction can be examined only now.
        for (RelationObject* file : files) {
            // Every file is checked even after a failure, and a fatal mend overrides any other
            // step.
            if (file->access().mendDamage() == AccessResult::Fatal)
                step = Step::Fatal;
        }
    }
    // Closes, in reverse order, only the files this call opened.
    while (opened > 0)
        files[--opened]->access().close();
    return step;
}

// Reads the parent-side value of each link, in link order. These are matched against the child
// key's leading components.
std::vector<FieldValue> RelationObject::linkValues(const Relation& relation, const Record& parent)
{
    std::vector<FieldValue> values;
    for (const auto& [parentField, childField] : relation.links)
        values.push_back(fieldValue(*parentField, parent));
    return values;
}

// Reads the child key forward from the position of values, one page at a time, and keeps each row
// whose linking fields equal values. Key order puts all matches together, so the first row that
// differs sets past and ends the search.
Outcome RelationObject::children(const Relation& relation, const std::vector<FieldValue>& values,
    std::size_t limit, std::vector<Child>& found)
{
    DataFile& file = *relation.other->access().file();
    const FileDesc& desc = file.desc();
    Position from { values, 0 };
    for (;;) {
        bool past = false;
        int rows = 0;
        RecordRef lastRef;
        const Record* last = nullptr;
        const Outcome read = file.page(relation.childKey, from, Direction::Forward, kChildPage,
            [&](const RecordRef& ref, const Record& record) {
                ++rows;
                // Rows skipped for being past the matches or over the limit are still counted, so
                // rows tells whether the page was full.
                if (past || (limit != 0 && found.size() >= limit))
                    return;
                for (std::size_t k = 0; k < relation.links.size(); ++k) {
                    const FieldDesc& childField = *relation.links[k].second;
                    if (!sameKeyValue(childField, fieldValue(childField, record), values[k])) {
                        past = true;
                        return;
                    }
                }
                // The clone outlives the page read; last points at it to give the start of the
                // next page.
                found.push_back(Child { ref, cloneRecord(desc, record) });
                lastRef = ref;
                last = found.back().record.get();
            });
        // Stops on an error, on the first non-match, on a short page (fewer than kChildPage rows
        // means the file ended), on reaching the limit, or when nothing was kept to go on from.
        // Example: limit 1 stops after the first match.
        if (!read.ok() || past || rows < kChildPage || (limit != 0 && found.size() >= limit) || !last)
            return read;
        // The next page starts at the key position of the last kept record and its id.
        from = file.positionOf(*relation.childKey, *last, lastRef.id);
    }
}

// ---- change ---------------------------------------------------------------------------------

AccessResult RelationObject::change(bool showOtherVersion, const Alongside& alongside)
{
    // A change needs the file already open; transact opens the files again only for its own
    // duration.
    if (!access_.isOpen())
        return access_.report(message::FileNotOpen, {}, true);
    Files files;
    changeSet(files);
    // The state from before the write, put back if the rollback comes after the record itself was
    // written.
    const AccessObject::State before = access_.state();
    bool written = false;
    const Step step = transact(
        files,
        [this, &written, showOtherVersion, &alongside] {
            return changeWithin(&written, showOtherVersion, alongside);
        },
        28);
    if (step == Step::Done)
        return AccessResult::Ok;
    // Rolled back after the record itself was written: the disk holds the record as read
    // before, and so must the access object. The buffer keeps the user's values (refused
    // linking fields already put back). A write that failed has set the state itself.
    if (written)
        access_.restore(before, false);
    return step == Step::Fatal ? AccessResult::Fatal : AccessResult::Failed;
}

RelationObject::Step RelationObject::changeWithin(
    bool* written, bool showOtherVersion, const Alongside& alongside)
{
    // Cloned before anything is written, so changeChildren can compare the old linking values with
    // the buffer's new ones.
    const auto oldParent = cloneRecord(access_.desc(), access_.asRead());
    // A failing before step stops ahead of the record's write, so written stays false and no
    // restore follows.
    if (alongside.before)
        if (const Step made = stepOf(alongside.before()); made != Step::Done)
            return made;
    const Step write = stepOf(access_.change(showOtherVersion));
    if (write != Step::Done)
        return write;
    // Set only once the record's write has succeeded.
    if (written)
        *written = true;
    // Each child relation whose change rule is not None has its children carried, and the first
    // step other than Done ends the change.
    for (const Relation& relation : relations()) {
        if (relation.spec->parentEntry || relation.spec->onChange == Rule::None)
            continue;
        const Step step = changeChildren(relation, *oldParent);
        if (step != Step::Done)
            return step;
    }
    return alongside.after ? stepOf(alongside.after()) : Step::Done;
}

RelationObject::Step RelationObject::changeChildren(const Relation& relation, const Record& oldParent)
{
    const std::vector<FieldValue> oldValues = linkValues(relation, oldParent);
    const std::vector<FieldValue> newValues = linkValues(relation, access_.buffer());
    bool changed = false;
    // Turns true at the first link whose stored value differs. Example: with links (a, b) and only
    // b changed, the result is still true.
    for (std::size_t k = 0; k < relation.links.size(); ++k)
        changed = changed || !sameStoredValue(*relation.links[k].first, oldValues[k], newValues[k]);
    // Blank linking values link nothing: a provider without a name is not the provider of
    // every patient who has none.
    if (!changed || allBlank(oldValues))
        return Step::Done;

    std::vector<Child> found;
    if (relation.spec->onChange == Rule::Restrict) {
        // One child is enough to refuse, so the limit is 1.
        const Outcome read = children(relation, oldValues, 1, found);
        if (!read.ok())
            return stepOf(relation.other->access().reportOutcome(message::RetrievalError, read, true));
        if (found.empty())
            return Step::Done;
        // A refusal puts the old linking values back in this file's buffer.
        for (std::size_t k = 0; k < relation.links.size(); ++k)
            setFieldValue(*relation.links[k].first, access_.buffer(), oldValues[k]);
        // %File names the child file that holds the references.
        relation.other->access().report(message::RestrictedUpdate, {}, true);
        return Step::Refused;
    }

    // Under Cascade each child linking field takes the parent's new value; under Clear it takes a
    // blank.
    std::vector<FieldSetting> set;
    for (std::size_t k = 0; k < relation.links.size(); ++k) {
        const FieldDesc& childField = *relation.links[k].second;
        set.push_back(
            { &childField, relation.spec->onChange == Rule::Clear ? blankValue(childField) : newValues[k] });
    }
    // When the child file can do the whole change in one statement, that is the result; nullopt
    // falls through to record by record.
    if (const std::optional<Step> all = relation.other->changeAll(relation, oldValues, set))
        return *all;
    // Limit 0 reads every child.
    const Outcome read = children(relation, oldValues, 0, found);
    if (!read.ok())
        return stepOf(relation.other->access().reportOutcome(message::RetrievalError, read, true));
    AccessObject& child = relation.other->access();
    // The child's buffer is put back when the guard leaves scope, on every return.
    BufferGuard kept(child);
    for (Child& record : found) {
        // Each child is loaded into the child's access object and written through its own
        // changeWithin, so its own rules cascade further down.
        child.load(record.ref, *record.record);
        for (const FieldSetting& setting : set)
            setFieldValue(*setting.field, child.buffer(), setting.value);
        const Step step = relation.other->changeWithin();
        if (step != Step::Done)
            return step;
    }
    return Step::Done;
}

// True when a field being set is the parent field of one of this file's own child relations that
// has a change rule. The change would then have to reach further children, which one statement
// cannot do.
bool RelationObject::carriesOn(const std::vector<FieldSetting>& set)
{
    for (const Relation& own : relations()) {
        if (own.spec->parentEntry || own.spec->onChange == Rule::None)
            continue;
        for (const auto& [parentField, childField] : own.links) {
            for (const FieldSetting& setting : set) {
                if (setting.field == parentField)
                    return true;
            }
        }
    }
    return false;
}

std::optional<RelationObject::Step> RelationObject::changeAll(
    const Relation& asChild, const std::vector<FieldValue>& values, const std::vector<FieldSetting>& set)
{
    DataFile& file = *access_.file();
    // Only a set-based file can change all matching rows in one call.
    if (!file.setBased() || carriesOn(set))
        return std::nullopt;
    const Outcome changed = file.changeAll(*asChild.childKey, values, set);
    // A unique key refusing the change: record by record finds the record it would repeat,
    // which the message names, as a change of that record alone would.
    if (changed.status == Status::Duplicate)
        return std::nullopt;
    if (!changed.ok())
        return stepOf(access_.reportOutcome(message::UpdateError, changed, true));
    return Step::Done;
}

std::optional<RelationObject::Step> RelationObject::removeAll(
    const Relation& asChild, const std::vector<FieldValue>& values)
{
    DataFile& file = *access_.file();
    if (!file.setBased())
        return std::nullopt;
    // Any child relation with a delete rule gives each removed record children to handle, so the
    // records must go one by one.
    for (const Relation& own : relations()) {
        if (!own.spec->parentEntry && own.spec->onDelete != Rule::None)
            return std::nullopt;
    }
    const Outcome removed = file.removeAll(*asChild.childKey, values);
    if (!removed.ok())
        return stepOf(access_.reportOutcome(message::DeleteError, removed, true));
    return Step::Done;
}

// ---- delete ---------------------------------------------------------------------------------

AccessResult RelationObject::deleteRecord(bool askFirst)
{
    if (!access_.isOpen())
        return access_.report(message::FileNotOpen, {}, true);
    // Any answer but Yes cancels.
    if (askFirst
        && access_.errors().raise(message::ConfirmDelete, MessageArgs { .file = access_.desc().label })
            != Answer::Yes)
        return AccessResult::Cancelled;
    Files files;
    deleteSet(files);
    // Loops until the delete goes through, fails fatally, is refused, or the user declines to try
    // again.
    for (;;) {
        Step step = Step::Done;
        {
            // A delete that does not go through leaves the access object as it stood.
            BufferGuard kept(access_);
            step = transact(
                files, [this] { return deleteWithin(); }, 13);
            // Released only on success, so the guard does not put the access object back to the
            // deleted record.
            if (step == Step::Done)
                kept.release();
        }
        if (step == Step::Done)
            return AccessResult::Ok;
        if (step == Step::Fatal)
            return AccessResult::Fatal;
        // A refusal is an answer, not an error: trying again would be refused again.
        if (step == Step::Refused)
            return AccessResult::Failed;
        if (access_.errors().raise(message::RetryDelete, MessageArgs { .file = access_.desc().label })
            != Answer::Yes)
            return AccessResult::Failed;
    }
}

// Children go first and the record last, so a refusal or failure among the children stops before
// the record is touched.
RelationObject::Step RelationObject::deleteWithin()
{
    for (const Relation& relation : relations()) {
        if (relation.spec->parentEntry || relation.spec->onDelete == Rule::None)
            continue;
        const Step step = deleteChildren(relation);
        if (step != Step::Done)
            return step;
    }
    return stepOf(access_.deleteRecord(false));
}

RelationObject::Step RelationObject::deleteChildren(const Relation& relation)
{
    // The linking values come from the record as read, not from the buffer.
    const std::vector<FieldValue> values = linkValues(relation, access_.asRead());
    if (allBlank(values))
        return Step::Done;
    std::vector<Child> found;
    AccessObject& child = relation.other->access();
    if (relation.spec->onDelete == Rule::Restrict) {
        const Outcome read = children(relation, values, 1, found);
        if (!read.ok())
            return stepOf(child.reportOutcome(message::RetrievalError, read, true));
        if (found.empty())
            return Step::Done;
        child.report(message::RestrictedDelete, {}, true);
        return Step::Refused;
    }
    if (relation.spec->onDelete == Rule::Cascade) {
        // Only Cascade may remove all children in one statement; Clear always goes record by
        // record.
        if (const std::optional<Step> all = relation.other->removeAll(relation, values))
            return *all;
    }
    const Outcome read = children(relation, values, 0, found);
    if (!read.ok())
        return stepOf(child.reportOutcome(message::RetrievalError, read, true));

    BufferGuard kept(child);
    for (Child& record : found) {
        child.load(record.ref, *record.record);
        Step step;
        // Clear blanks the child's linking fields and rewrites it, which may cascade through its
        // change rules. Otherwise the child is deleted along with its own children.
        if (relation.spec->onDelete == Rule::Clear) {
            for (const auto& [parentField, childField] : relation.links)
                blankField(*childField, child.buffer());
            step = relation.other->changeWithin();
        } else {
            step = relation.other->deleteWithin();
        }
        if (step != Step::Done)
            return step;
    }
    return Step::Done;
}

// ---- cancelled inserts ----------------------------------------------------------------------

AccessResult RelationObject::cancelNumbering()
{
    // Nothing to do when no record was primed.
    if (!access_.numbered())
        return AccessResult::Ok;
    AccessResult result = AccessResult::Ok;
    {
        // What the form holds outlasts the delete of the primed record.
        BufferGuard edited(access_, BufferGuard::Keeps::BufferOnly);
        auto primed = access_.desc().makeRecord();
        RecordRef ref;
        DataFile* file = access_.file();
        // The primed record is read by its id. A missing file or a failed read leaves the result
        // Ok, so the primed state is dropped below.
        if (file && file->read(access_.numberedRecord().id, *primed, &ref).ok()) {
            access_.load(ref, *primed);
            // The delete runs with the primed record loaded; the guard then puts back only the
            // form's buffer.
            result = deleteRecord(false);
        }
    }
    // Only a delete that went through lets go of the primed record: after a failed one it is
    // still on file, so a second Cancel must try again and OK must write over it rather
    // than number another.
    if (result == AccessResult::Ok) {
        // Only the numbering fields change; the rest of the state stays as it is.
        AccessObject::State after = access_.state();
        after.numbered = false;
        after.numberedRef = {};
        access_.restore(after);
    }
    return result;
}

} // namespace nidora::data
