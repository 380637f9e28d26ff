// Mail the game sends (the feedback prompt's): kept in the outbox beside the save first, sent over
// SMTP on a worker thread, each send's end reported back on the main thread. A mail that could not
// be sent stays in the outbox and goes again at the next start; one that was sent leaves it at once.
#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/system.h"
#include "platform/services/mail_outbox.h"
#include "platform/services/mail_smtp.h"

namespace qv {

class World;

/// The mail service of one run, installed in the World as a System (see mailer(world)).
class Mailer final : public System {
  public:
    /// How one send ended: sent, or why not (the mail then waits in the outbox).
    using Done = std::function<void(bool sent, const std::string& error)>;
    /// What carries a mail to its server; blocks, and is called on the worker only.
    using Transport =
        std::function<MailResult(const MailSettings&, const OutboxMail&, const std::atomic<bool>& cancel)>;

    /// Reads the outbox at `outbox_file` (empty: memory only) and starts sending what it holds.
    Mailer(MailSettings settings, std::filesystem::path outbox_file, Transport transport = send_smtp);
    /// Ends a send in progress (its mail stays in the outbox) and waits for the worker.
    ~Mailer() override;
    Mailer(const Mailer&) = delete;
    Mailer& operator=(const Mailer&) = delete;

    /// Keeps `message` in the outbox and sends it; `done` runs on the main thread once the send
    /// has ended, at the earliest in the next frame. Never waits.
    void send(MailMessage message, Done done = {});
    /// A send is waiting or under way.
    bool busy() const { return pending_.load() > 0; }
    /// Mails in the outbox, sent or not yet tried.
    size_t outbox_size() const;
    /// Blocks until no send is waiting or under way (tests, and nowhere in a frame).
    void wait_until_idle();

    /// Frame step 1: the ends of finished sends, reported to whoever asked.
    void pump(World& world) override;

  private:
    struct Job {
        OutboxMail mail;
        bool fresh = false;  // not yet in the outbox file
    };
    struct Finished {
        std::string id;
        MailResult result;
    };
    void enqueue(Job job);
    void work();
    void save_locked();

    const MailSettings settings_;
    const std::filesystem::path outbox_file_;
    const Transport transport_;

    mutable std::mutex mutex_;  // guards everything below it that the worker touches
    std::condition_variable wake_, idle_;
    std::vector<OutboxMail> outbox_;
    std::deque<Job> jobs_;
    std::vector<Finished> finished_;
    bool stopping_ = false;
    std::atomic<bool> cancel_{false};
    std::atomic<int> pending_{0};
    std::thread worker_;  // started with the first job

    std::map<std::string, Done> waiting_;  // main thread only
};

/// The world's mail service, installed on first use from the settings' [mail] section, with its
/// outbox beside the world's save.
Mailer& mailer(World& world);

}  // namespace qv
