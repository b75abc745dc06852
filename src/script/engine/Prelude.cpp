// The JavaScript half of the `vetra` object. It is evaluated in each script's engine before the
// script and called with the host object, which stays in its closure: a script reaches only what
// `vetra` offers, never the host's own QObject members.
#include "script/engine/Prelude.h"

namespace vetra {

// The text is one parenthesised function expression. Evaluating it yields a function, and calling
// that with the host object yields `internal`: the `vetra` object plus screenChanged() and
// disconnected(). On a screen change, waits that match are settled first, each once, and then the
// triggers are tested. A trigger fires when its pattern appears, not while it stays: on screens
// with, with, without and with the pattern, fn runs for the first and the fourth. A pattern
// already showing when onScreen is called counts as present, so it must go and come back before fn
// runs.
const char *ScriptPrelude()
{
    // Whatever changes `waits` or `triggers` must also call host.setWaits or host.setTriggers, or
    // the host's counts go stale. Patterns are copied without the g and y flags, which would make
    // exec() and test() start at lastIndex and miss text. match() turns an index into a place: in
    // rows "ab" and "cd" joined by a newline, "d" is at index 4 and the newline at 2, so row is 1
    // and col is 4 - 2 - 1 = 1, counted in characters. Triggers are walked over a copy, because fn
    // may register more.
    return R"JS((function (host) {
'use strict';
const waits = new Set();     // { re, resolve, timer }
const triggers = [];         // { re, fn, present }
const goneHandlers = [];

// Promise callbacks run later from the event loop; marking them lets the watchdog see them too.
const originalThen = Promise.prototype.then;
function watched(fn) {
    if (typeof fn !== 'function') return fn;
    return function (value) {
        host.enter();
        try { return fn(value); } finally { host.leave(); }
    };
}
Object.defineProperty(Promise.prototype, 'then', {
    value: function then(onFulfilled, onRejected) {
        return originalThen.call(this, watched(onFulfilled), watched(onRejected));
    },
    writable: true, configurable: true,
});

function toRegExp(pattern, what) {
    if (pattern instanceof RegExp) return new RegExp(pattern.source, pattern.flags.replace('g', '').replace('y', ''));
    if (typeof pattern === 'string' && pattern.length > 0)
        return new RegExp(pattern.replace(/[.*+?^${}()|[\]\\]/g, '\\$&'));
    throw new TypeError(what + ' 需要一段文字或一个正则表达式');
}

function screenText() {
    const lines = [];
    for (let r = 0, n = host.rows(); r < n; ++r) lines.push(host.text(r));
    return lines.join('\n');
}

function match(text, re) {
    const m = re.exec(text);
    if (!m) return null;
    const before = m.index > 0 ? text.lastIndexOf('\n', m.index - 1) : -1;
    m.row = text.slice(0, m.index).split('\n').length - 1;
    m.col = m.index - before - 1;
    return m;
}

function checkRow(row, name) {
    if (!Number.isInteger(row) || row < 0 || row >= host.rows())
        throw new RangeError(name + ' 超出画面: ' + row);
}

const screen = Object.freeze({
    get rows() { return host.rows(); },
    get cols() { return host.cols(); },
    text(row) { checkRow(row, 'row'); return host.text(row); },
    cell(row, col) {
        checkRow(row, 'row');
        if (!Number.isInteger(col) || col < 0 || col >= host.cols()) throw new RangeError('col 超出画面: ' + col);
        return host.cell(row, col);
    },
    get cursor() { return host.cursor(); },
    get board() { return host.board(); },
});

const site = Object.freeze({
    get name() { return host.siteName(); },
    get address() { return host.siteAddress(); },
});

function sleep(ms) {
    return new Promise(resolve => { host.timer(Math.max(0, Number(ms) || 0), () => resolve()); });
}

function waitFor(pattern, options) {
    const re = toRegExp(pattern, 'waitFor');
    let timeout = 10000;
    if (options !== undefined && options !== null && options.timeout !== undefined) timeout = Number(options.timeout);
    if (!(timeout >= 0)) throw new RangeError('timeout 应为不小于 0 的毫秒数');
    return new Promise(resolve => {
        const now = match(screenText(), re);
        if (now) { resolve(now); return; }
        const w = { re, resolve, timer: 0 };
        w.timer = host.timer(timeout, () => { waits.delete(w); host.setWaits(waits.size); resolve(null); });
        waits.add(w);
        host.setWaits(waits.size);
    });
}

function onScreen(pattern, fn) {
    const re = toRegExp(pattern, 'onScreen');
    if (typeof fn !== 'function') throw new TypeError('onScreen 需要一个函数');
    triggers.push({ re, fn, present: re.test(screenText()) });
    host.setTriggers(triggers.length);
}

function onDisconnect(fn) {
    if (typeof fn !== 'function') throw new TypeError('onDisconnect 需要一个函数');
    goneHandlers.push(fn);
}

// Drives a generator: each value it yields is awaited (a promise) or handed straight back, and
// the generator resumes with the result on a later turn of the event loop.
function run(fn) {
    const gen = typeof fn === 'function' ? fn() : fn;
    if (!gen || typeof gen.next !== 'function') throw new TypeError('run 需要一个生成器函数 function* () { ... }');
    const step = (value, failed) => {
        const r = failed ? gen.throw(value) : gen.next(value);
        if (r.done) return;
        const v = r.value;
        if (v && typeof v.then === 'function')
            v.then(x => { host.later(() => step(x, false)); }, e => { host.later(() => step(e, true)); });
        else
            host.later(() => step(v, false));
    };
    host.later(() => step(undefined, false));
}

const vetra = Object.freeze({
    screen, site,
    send(text) { host.send(String(text)); },
    key(name) {
        const sent = host.key(String(name));
        if (sent < 0) throw new TypeError('没有这个键: ' + name);
    },
    sendReply(n) {
        if (!Number.isInteger(n) || !host.sendReply(n)) throw new RangeError('没有第 ' + n + ' 条自动回复');
    },
    waitFor, onScreen, sleep, onDisconnect, run,
    log(text) { host.log(String(text)); },
    notify(text) { host.notify(String(text)); },
    exit(code) { host.exit(code === undefined ? 0 : Number(code) | 0); },
    save(name, text) {
        const error = host.save(String(name), String(text));
        if (error) throw new Error(error);
    },
});

const internal = {
    vetra,
    screenChanged() {
        if (waits.size === 0 && triggers.length === 0) return;
        const text = screenText();
        for (const w of Array.from(waits)) {
            const m = match(text, w.re);
            if (!m) continue;
            waits.delete(w);
            host.cancelTimer(w.timer);
            w.resolve(m);
        }
        host.setWaits(waits.size);
        for (const t of triggers.slice()) {
            const m = match(text, t.re);
            const was = t.present;
            t.present = m !== null;
            if (m && !was) t.fn(m);
        }
    },
    // Waits end with null: no screen comes any more from this connection.
    disconnected() {
        for (const w of Array.from(waits)) {
            host.cancelTimer(w.timer);
            w.resolve(null);
        }
        waits.clear();
        host.setWaits(0);
        for (const fn of goneHandlers.slice()) fn();
    },
};
return internal;
}))JS";
}

} // namespace vetra
