/*
 * Sends the game's mail from one worker thread and keeps unsent mail in an outbox file. `send`
 * queues a job; the worker writes the mail to the outbox, tries the transport and takes the mail
 * out again once it is sent. Results go back through `finished_`, which `pump` empties to run the
 * callbacks on the main thread. `mutex_` guards the queue, the outbox and the results, and is
 * released while the transport blocks.
 */
#include "platform/services/mail.h"

#include <memory>
#include <random>

#include "platform/core/log.h"
#include "platform/core/settings.h"
#include "platform/core/world.h"
#include "platform/services/service_files.h"
#include "platform/store/prefs.h"
#include "platform/store/save_aside.h"

namespace qv {
namespace {

// Draws 32 hex digits of 4 bits each, 128 bits in all. The id ties a result to its callback and to
// its outbox entry, so two mails must not share one.
std::string fresh_id() {
    std::random_device entropy;
    std::string id;
    static const char* const kHex = "0123456789abcdef";
    for (int i = 0; i < 32; ++i) id += kHex[entropy() % 16];
    return id;
}

std::vector<OutboxMail> read_outbox(const std::filesystem::path& file) {
    std::vector<OutboxMail> mails;
    if (file.empty()) return mails;
    std::string error;
    const auto text = read_small_file(file, kOutboxMaxBytes, error);
    if (text && parse_outbox(*text, mails, error)) return mails;
    if (error.empty()) return mails;  // no outbox yet
    // The player's words may still be in there: kept aside for a look, never deleted.
    std::string move_error;
    const auto aside = store::move_save_aside(file, move_error);
    log::warn("mail: the outbox {} cannot be read ({}); {}", file.string(), error,
              aside ? "moved it to " + aside->string() : "left it where it is (" + move_error + ")");
    // A new empty list, so nothing a failed parse may have put into `mails` is used.
    return {};
}

}  // namespace

Mailer::Mailer(MailSettings settings, std::filesystem::path outbox_file, Transport transport)
    : settings_(std::move(settings)), outbox_file_(std::move(outbox_file)), transport_(std::move(transport)) {
    // The mail library is set up on this thread before the worker's first mail, and not at all
    // in a run that sends none: loading it costs every start some 20 libraries.
    outbox_ = read_outbox(outbox_file_);
    if (!outbox_.empty()) {
        prepare_smtp();
        log::info("mail: {} mail(s) from an earlier run go out now", outbox_.size());
    }
    for (const OutboxMail& mail : outbox_) enqueue({mail, false});
}

Mailer::~Mailer() {
    {
        // Set under the lock so the worker cannot check its wait condition, miss the change and
        // then sleep through the notification.
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    // Atomic because the transport reads it while the worker does not hold the mutex; the join
    // below lasts until the transport returns.
    cancel_ = true;
    wake_.notify_all();
    if (worker_.joinable()) worker_.join();
}

void Mailer::send(MailMessage message, Done done) {
    prepare_smtp();
    OutboxMail mail{fresh_id(), std::move(message)};
    // Filed before the enqueue, which moves the mail and its id away.
    if (done) waiting_[mail.id] = std::move(done);
    enqueue({std::move(mail), true});
}

// A mail just given to `send` is not counted until the worker has taken up its job.
size_t Mailer::outbox_size() const {
    std::lock_guard lock(mutex_);
    return outbox_.size();
}

// Idle means the sends have ended, not that their callbacks have run; those still need a `pump`.
void Mailer::wait_until_idle() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return pending_.load() == 0 || stopping_; });
}

void Mailer::enqueue(Job job) {
    std::lock_guard lock(mutex_);
    ++pending_;
    jobs_.push_back(std::move(job));
    // A worker started here first blocks on `mutex_`, which this call holds until the job is in
    // place.
    if (!worker_.joinable()) worker_ = std::thread([this] { work(); });
    wake_.notify_one();
}

// The caller must hold `mutex_`, since the whole outbox is written out.
void Mailer::save_locked() {
    if (outbox_file_.empty()) return;
    std::string error;
    if (!write_file_atomically(outbox_file_, outbox_text(outbox_), error))
        log::warn("mail: {}; unsent mail is kept only until the game quits", error);
}

void Mailer::work() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
        if (stopping_) {
            // Mail asked for but not yet kept goes into the outbox for the next start.
            bool fresh = false;
            for (Job& job : jobs_) {
                // Jobs that are not fresh came from the outbox and are still in it; adding them
                // would send them twice.
                if (!job.fresh) continue;
                outbox_.push_back(std::move(job.mail));
                fresh = true;
            }
            if (fresh) save_locked();
            return;
        }
        Job job = std::move(jobs_.front());
        jobs_.pop_front();
        if (job.fresh) {
            // Kept before it is tried: whatever happens to the send, the words are not lost.
            if (outbox_.size() >= kOutboxMaxMails) {
                log::warn("mail: the outbox is full; its oldest mail gives way");
                outbox_.erase(outbox_.begin());
            }
            outbox_.push_back(job.mail);
            save_locked();
        }
        // Released for the send, which may take long, so the main thread can still queue mail and
        // collect results.
        lock.unlock();
        MailResult result = transport_(settings_, job.mail, cancel_);
        lock.lock();
        if (stopping_ && !result.sent) return;  // cut short by the shutdown: it stays for the next start
        if (result.sent) {
            // Found by id, not position: mails that failed earlier stay in the outbox ahead of
            // this one.
            std::erase_if(outbox_, [&](const OutboxMail& m) { return m.id == job.mail.id; });
            save_locked();
        }
        // Stored before `pending_` drops, so once `busy` turns false the result is already there
        // for `pump`.
        finished_.push_back({job.mail.id, std::move(result)});
        --pending_;
        idle_.notify_all();
    }
}

void Mailer::pump(World&) {
    std::vector<Finished> done;
    {
        std::lock_guard lock(mutex_);
        // Swapped out so the callbacks run without the lock; one that calls `send` would otherwise
        // deadlock on `mutex_`.
        done.swap(finished_);
    }
    for (Finished& f : done) {
        if (f.result.sent)
            log::info("mail: {} sent", f.id);
        else
            log::warn("mail: {} not sent ({}); it waits in the outbox for the next start", f.id,
                      f.result.error);
        auto it = waiting_.find(f.id);
        // Mail from an earlier run, or sent without a callback, has no entry.
        if (it == waiting_.end()) continue;
        Done callback = std::move(it->second);
        waiting_.erase(it);
        callback(f.result.sent, f.result.error);
    }
}

// The first call does more than look up: constructing the Mailer reads the outbox and starts
// sending what an earlier run left.
Mailer& mailer(World& world) {
    if (auto* existing = world.find_service<Mailer>()) return *existing;
    const Settings* settings = world.find_service<Settings>();
    const Prefs* prefs = world.find_service<Prefs>();
    auto service = std::make_shared<Mailer>(
        settings ? MailSettings::from(*settings) : MailSettings{},
        file_beside_save(prefs ? prefs->path() : std::filesystem::path(), "mail_outbox.json"));
    return world.install<Mailer>(service);
}

}  // namespace qv
