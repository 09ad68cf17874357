// Drives Debian's firefox-esr, headless, through its own remote protocol (Marionette: JSON
// messages, each prefixed by its length, on a TCP port), for the page tests that need a second
// browser. Playwright drives only its own builds of Firefox, so this speaks the protocol itself.
'use strict';
const { spawn } = require('node:child_process');
const fs = require('node:fs');
const net = require('node:net');
const os = require('node:os');
const path = require('node:path');

// Firefox with a fresh profile that asks it for a free port, which it writes into the profile.
async function launchFirefox() {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'firefox-profile-'));
  fs.writeFileSync(path.join(profile, 'user.js'), [
    'user_pref("marionette.port", 0);',
    // A closed network: none of the browser's own connections.
    'user_pref("app.update.enabled", false);',
    'user_pref("app.normandy.enabled", false);',
    'user_pref("browser.safebrowsing.update.enabled", false);',
    'user_pref("browser.search.update", false);',
    'user_pref("browser.shell.checkDefaultBrowser", false);',
    'user_pref("datareporting.policy.dataSubmissionEnabled", false);',
    'user_pref("extensions.update.enabled", false);',
    'user_pref("network.captive-portal-service.enabled", false);',
    'user_pref("network.connectivity-service.enabled", false);',
    'user_pref("toolkit.telemetry.enabled", false);',
    // Few processes start faster on a busy machine: one for the page, not one per site.
    'user_pref("fission.autostart", false);',
    'user_pref("dom.ipc.processCount", 1);',
  ].join('\n'));
  const firefox = spawn('/usr/bin/firefox-esr', ['--headless', '--marionette', '--no-remote', '--profile', profile, 'about:blank'],
                        { stdio: ['ignore', 'ignore', 'pipe'], env: { ...process.env, MOZ_HEADLESS: '1' } });
  let log = '';
  firefox.stderr.on('data', (data) => { log += data; });
  const exited = new Promise((resolve) => firefox.once('exit', resolve));
  const close = async () => {
    if (firefox.exitCode === null && firefox.signalCode === null) {
      firefox.kill();
      await exited;
    }
    fs.rmSync(profile, { recursive: true, force: true });
  };
  const portFile = path.join(profile, 'MarionetteActivePort');
  for (const started = Date.now(); !fs.existsSync(portFile) || !fs.readFileSync(portFile, 'utf8').trim();) {
    if (firefox.exitCode !== null || Date.now() - started > 30000) {
      await close();
      throw new Error(`firefox-esr did not start its remote protocol:\n${log}`);
    }
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
  let session;
  try {
    session = await connect(Number(fs.readFileSync(portFile, 'utf8')));
    await session.send('WebDriver:NewSession', {});
  } catch (error) {
    await close();
    throw error;
  }
  return { session, close: async () => { session.end(); await close(); } };
}

// A connection to Marionette: send(command, parameters) answers with the command's result or
// throws its error.
function connect(port) {
  return new Promise((resolve, reject) => {
    const socket = net.connect(port, '127.0.0.1');
    let buffer = Buffer.alloc(0);
    let greeted = false;
    let lastId = 0;
    const waiting = new Map();
    const session = {
      send(command, parameters) {
        const id = ++lastId;
        const body = Buffer.from(JSON.stringify([0, id, command, parameters]));
        socket.write(`${body.length}:`);
        socket.write(body);
        return new Promise((done, failed) => waiting.set(id, { done, failed, command }));
      },
      end: () => socket.end(),
    };
    socket.on('data', (data) => {
      buffer = Buffer.concat([buffer, data]);
      for (;;) {
        const colon = buffer.indexOf(':');
        if (colon < 0)
          return;
        const length = Number(buffer.subarray(0, colon));
        if (buffer.length < colon + 1 + length)
          return;
        const message = JSON.parse(buffer.subarray(colon + 1, colon + 1 + length));
        buffer = buffer.subarray(colon + 1 + length);
        if (!greeted) {
          greeted = true;
          resolve(session);
          continue;
        }
        const [, id, error, result] = message;
        const call = waiting.get(id);
        waiting.delete(id);
        if (error)
          call.failed(new Error(`${call.command}: ${error.error}: ${error.message}`));
        else
          call.done(result && 'value' in result ? result.value : result);
      }
    });
    // A connection that fails or ends fails whatever still waits for an answer.
    const failAll = (error) => {
      reject(error);
      for (const call of waiting.values())
        call.failed(error);
      waiting.clear();
    };
    socket.on('error', failAll);
    socket.on('close', () => failAll(new Error('firefox-esr closed its remote protocol')));
  });
}

module.exports = { launchFirefox };
