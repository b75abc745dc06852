#include "web/engine/PageDialogScheme.h"

#include <QBuffer>
#include <QRandomGenerator>
#include <QUrlQuery>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>

#include "web/engine/EngineView.h"

namespace vetra {
namespace {

// Each box asks with a synchronous GET of vetra-dialog://KEY/KIND?m=MESSAGE&d=DEFAULT; the answer
// is a flag ('q': ask no more, '-' otherwise), '1' or '0', then a prompt's text. The page's own
// scripts run after this one, so they only ever see these functions; the request and response
// calls are taken now, before a page could replace them. A frame made by script (about:blank)
// gets its script only after it is first used, so its window is given the same functions as soon
// as the page reaches it through contentWindow; any other way reaches the engine's own boxes,
// which the tab also takes (answered at once).
constexpr char kScript[] = R"JS((function () {
'use strict';
var base = 'vetra-dialog://KEY/';
var X = XMLHttpRequest, open = X.prototype.open, send = X.prototype.send;
var responseText = Object.getOwnPropertyDescriptor(X.prototype, 'responseText').get;
var apply = Reflect.apply, define = Object.defineProperty, enc = encodeURIComponent, S = String;
var slice = String.prototype.slice, charAt = String.prototype.charAt;
var done = new WeakSet(), add = WeakSet.prototype.add, has = WeakSet.prototype.has;
// A frame sandboxed without allow-modals gets no boxes, as the engine would have it; one whose
// sandbox cannot be read from here (another origin) asks like any frame.
var quiet = false;
try {
  var holder = window.frameElement;
  if (holder && holder.hasAttribute('sandbox') && !holder.sandbox.contains('allow-modals')) quiet = true;
} catch (e) {}
function text(v) { return apply(slice, v === undefined ? '' : S(v), [0, 4096]); }
function ask(kind, message, first) {
  if (quiet) return null;
  var x = new X();
  var url = base + kind + '?m=' + enc(text(message)) + (first === undefined ? '' : '&d=' + enc(text(first)));
  try { apply(open, x, ['GET', url, false]); apply(send, x, []); } catch (e) { return null; }
  var a = apply(responseText, x, []);
  if (apply(charAt, a, [0]) === 'q') quiet = true;
  return apply(charAt, a, [1]) === '1' ? apply(slice, a, [2]) : null;
}
function put(w, name, f) { define(w, name, {value: f, writable: true, configurable: true, enumerable: true}); }
function install(w) {
  try {
    if (apply(has, done, [w])) return;
    apply(add, done, [w]);
    put(w, 'alert', function alert(m) { ask('alert', m); });
    put(w, 'confirm', function confirm(m) { return ask('confirm', m) !== null; });
    put(w, 'prompt', function prompt(m, d) { return ask('prompt', m, d === undefined ? '' : d); });
  } catch (e) {}
}
install(window);
var frameWindow = Object.getOwnPropertyDescriptor(HTMLIFrameElement.prototype, 'contentWindow');
if (frameWindow && frameWindow.get) {
  var get = frameWindow.get;
  define(HTMLIFrameElement.prototype, 'contentWindow', {configurable: true, enumerable: frameWindow.enumerable,
    get: function () { var w = apply(get, this, []); if (w) install(w); return w; }});
}
})();
)JS";

WebDialogKind KindOf(const QString &path, bool *known)
{
    *known = true;
    if (path == QLatin1String("/alert")) return WebDialogKind::Alert;
    if (path == QLatin1String("/confirm")) return WebDialogKind::Confirm;
    if (path == QLatin1String("/prompt")) return WebDialogKind::Prompt;
    *known = false;
    return WebDialogKind::Alert;
}

void Reply(QWebEngineUrlRequestJob *job, const WebDialogAnswer &answer)
{
    QByteArray body = answer.quiet ? "q" : "-";
    body += answer.accepted ? '1' : '0';
    if (answer.accepted) body += answer.text.toUtf8();
    auto *buffer = new QBuffer;
    buffer->setData(body);
    buffer->open(QIODevice::ReadOnly);
    QObject::connect(job, &QObject::destroyed, buffer, &QObject::deleteLater);
    job->reply("text/plain;charset=utf-8", buffer);
}

} // namespace

void RegisterPageDialogScheme()
{
    if (!QWebEngineUrlScheme::schemeByName(kPageDialogScheme).name().isEmpty()) return;
    QWebEngineUrlScheme scheme(kPageDialogScheme);
    scheme.setSyntax(QWebEngineUrlScheme::Syntax::Host);
    // Asked from pages of every origin (the engine answers with their origin allowed), never
    // blocked by a page's content rules, and counted secure so https pages may ask too.
    scheme.setFlags(QWebEngineUrlScheme::CorsEnabled | QWebEngineUrlScheme::ContentSecurityPolicyIgnored |
                    QWebEngineUrlScheme::SecureScheme);
    QWebEngineUrlScheme::registerScheme(scheme);
}

QString PageDialogScript(const QString &key)
{
    return QString::fromLatin1(kScript).replace(QLatin1String("KEY"), key);
}

QString PageDialogScheme::enroll(EnginePage *page)
{
    QString key;
    do {
        key = QString::number(QRandomGenerator::system()->generate64(), 16) +
              QString::number(QRandomGenerator::system()->generate64(), 16);
    } while (pages_.contains(key));
    pages_.insert(key, page);
    connect(page, &QObject::destroyed, this, [this, key] { pages_.remove(key); });
    return key;
}

void PageDialogScheme::requestStarted(QWebEngineUrlRequestJob *job)
{
    const QUrl url = job->requestUrl();
    bool known = false;
    const WebDialogKind kind = KindOf(url.path(), &known);
    QPointer<EnginePage> page = pages_.value(url.host());
    // Only a page's script asks, with its page's key; a navigation to the scheme is no box.
    if (!known || !page || job->requestMethod() != "GET" || job->initiator().isEmpty()) {
        job->fail(QWebEngineUrlRequestJob::RequestDenied);
        return;
    }
    const QUrlQuery query(url);
    WebDialogRequest request;
    request.kind = kind;
    request.origin = job->initiator().toString();
    request.text = query.queryItemValue(QStringLiteral("m"), QUrl::FullyDecoded);
    request.defaultText = query.queryItemValue(QStringLiteral("d"), QUrl::FullyDecoded);
    QPointer<QWebEngineUrlRequestJob> open(job);
    request.answer = [open](const WebDialogAnswer &answer) {
        if (open) Reply(open, answer);
    };
    page->ask(std::move(request), job);
}

} // namespace vetra
