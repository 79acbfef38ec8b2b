/*
 * Shows numbered record-handling messages through a presenter and keeps per-thread error state and
 * procedure lists. raise and raiseWithCancel look the message up; show records a non-question as
 * the thread's last error, builds the request and presents it. A fatal message is shown once per
 * message number and file, after which endProgram_ runs. The mutex guards lastErrors_, procedures_
 * and ending_ and is released before anything is presented, so threads run from the presenter can
 * raise messages of their own. Threads are told apart by the provider's number, 1 by default.
 */
#include "core/ErrorManager.h"

#include <QtGlobal>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>

namespace nidora::core {

ErrorManager AppErrorManager;

namespace {

const RecordMessage& messageNumbered(int number)
{
    const RecordMessage* message = findRecordMessage(number);
    if (message == nullptr)
        throw std::invalid_argument("no record-handling message numbered " + std::to_string(number));
    return *message;
}

// Without a presenter nobody can answer, so a question takes the answer that stops the
// operation: taking the default would repeat a retry question for ever.
Answer answerUnattended(const MessageRequest& request)
{
    qWarning(
        "Message %d (%s): %s", request.number, qUtf8Printable(request.title), qUtf8Printable(request.text));
    switch (request.buttons) {
    case MessageButtons::Ok:
        return Answer::Ok;
    case MessageButtons::YesNo:
        return Answer::No;
    case MessageButtons::YesNoCancel:
        return Answer::Cancel;
    }
    // Reached only for a buttons value outside the three enumerators.
    return Answer::Ok;
}

} // namespace

ErrorManager::ErrorManager()
    : threadNumber_([] { return 1; })
    , endProgram_([] {
        // The data files are safe against an abrupt end; the windows and the event
        // loop are not in a state in which they could be closed in order.
        std::fflush(nullptr);
        // _Exit skips atexit handlers and static destructors; fflush(nullptr) first writes out
        // every open C stream.
        std::_Exit(EXIT_FAILURE);
    })
{
}

void ErrorManager::setPresenter(MessagePresenter* presenter)
{
    presenter_ = presenter;
}

void ErrorManager::setThreadNumberProvider(ThreadNumberProvider provider)
{
    threadNumber_ = std::move(provider);
}

void ErrorManager::setEndProgram(EndProgram endProgram)
{
    endProgram_ = std::move(endProgram);
}

Answer ErrorManager::raise(int number, const MessageArgs& args)
{
    const RecordMessage& message = messageNumbered(number);
    return show(message, buttonsOf(message), args);
}

Answer ErrorManager::raiseWithCancel(int number, const MessageArgs& args)
{
    const RecordMessage& message = messageNumbered(number);
    if (message.level != MessageLevel::Question)
        throw std::invalid_argument("message " + std::to_string(number) + " is not a question");
    // The Cancel set replaces the message's own buttons, whatever buttonsOf would give.
    return show(message, MessageButtons::YesNoCancel, args);
}

Answer ErrorManager::show(const RecordMessage& message, MessageButtons buttons, const MessageArgs& args)
{
    // Questions ask for a decision and leave the thread's last failure as it was.
    if (message.level != MessageLevel::Question)
        setLastError({ message.number, args.errorCode, args.errorText, args.file, args.field, args.key });

    const MessageRequest request { message.number, static_cast<int>(message.level),
        QString::fromUtf8(message.title), composeText(message, args), buttons, defaultAnswerOf(buttons) };
    if (message.level != MessageLevel::Fatal)
        return present(request);

    // The key pairs number and file: the same fatal message for another file still shows its own
    // box.
    const std::pair<int, QString> ending { message.number, args.file };
    {
        const std::lock_guard lock(mutex_);
        // A second thread meeting an ending already on screen returns Ok at once and does not call
        // endProgram_ itself.
        if (std::find(ending_.begin(), ending_.end(), ending) != ending_.end())
            return Answer::Ok;
        ending_.push_back(ending);
    }
    present(request);
    {
        const std::lock_guard lock(mutex_);
        // The entry is removed before endProgram_ runs, so if endProgram_ returns, a later
        // identical fatal message shows its box again.
        ending_.erase(std::find(ending_.begin(), ending_.end(), ending));
    }
    endProgram_();
    return Answer::Ok;
}

Answer ErrorManager::ask(const QString& title, const QString& text)
{
    const MessageRequest request { 0, static_cast<int>(MessageLevel::Question), title, text,
        MessageButtons::YesNo, Answer::Yes };
    return present(request);
}

void ErrorManager::tell(const QString& text)
{
    const MessageRequest request { 0, static_cast<int>(MessageLevel::Notice), QString(), text,
        MessageButtons::Ok, Answer::Ok };
    present(request);
}

Answer ErrorManager::present(const MessageRequest& request)
{
    // Every caller reaches this with the mutex unheld.
    return presenter_ != nullptr ? presenter_->present(request) : answerUnattended(request);
}

int ErrorManager::currentThread() const
{
    return threadNumber_();
}

void ErrorManager::setLastError(const ErrorStatus& status)
{
    // The thread number is taken before locking, so the provider never runs under the mutex.
    const int thread = currentThread();
    const std::lock_guard lock(mutex_);
    lastErrors_[thread] = status;
}

ErrorStatus ErrorManager::lastError() const
{
    return lastError(currentThread());
}

ErrorStatus ErrorManager::lastError(int thread) const
{
    const std::lock_guard lock(mutex_);
    const auto found = lastErrors_.find(thread);
    return found == lastErrors_.end() ? ErrorStatus {} : found->second;
}

void ErrorManager::addProcedure(const QString& name)
{
    const int thread = currentThread();
    const std::lock_guard lock(mutex_);
    procedures_.push_back({ thread, name });
}

bool ErrorManager::removeProcedure()
{
    const int thread = currentThread();
    const std::lock_guard lock(mutex_);
    // Searching from the back finds the thread's newest entry even when entries of other threads
    // come after it.
    const auto latest = std::find_if(procedures_.rbegin(), procedures_.rend(),
        [thread](const ProcedureEntry& entry) { return entry.thread == thread; });
    if (latest == procedures_.rend())
        return false;
    // std::next(latest).base() is the forward iterator to the same element; latest.base() alone
    // would point one past it.
    procedures_.erase(std::next(latest).base());
    return true;
}

std::vector<ProcedureEntry> ErrorManager::procedures() const
{
    const std::lock_guard lock(mutex_);
    return procedures_;
}

void ErrorManager::forgetThread(int thread)
{
    const std::lock_guard lock(mutex_);
    lastErrors_.erase(thread);
    // Every entry of the thread goes, not only the latest.
    std::erase_if(procedures_, [thread](const ProcedureEntry& entry) { return entry.thread == thread; });
}

} // namespace nidora::core
