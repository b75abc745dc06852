#pragma once
// The transports' questions as dialogs: the host-key question with its three answers, a masked
// password field, and a message for a refusal.
#include "platform/Transport.h"

class QWidget;

namespace vetra {

class QtTransportAsker : public TransportAsker {
public:
    explicit QtTransportAsker(QWidget *parent = nullptr) : parent_(parent) {}
    void setParent(QWidget *parent) { parent_ = parent; }

    void AskHostKey(const HostKeyQuestion &question, std::function<void(HostKeyAnswer)> done) override;
    void AskSecret(const std::string &title, const std::string &prompt, bool echo,
                   std::function<void(std::optional<std::string>)> done) override;
    void Tell(const std::string &message) override;

private:
    QWidget *parent_;
};

} // namespace vetra
