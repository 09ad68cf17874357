// The page where no server or no network is: opened from the file system (the site's
// index.html, and the single file made to be handed out) in Chromium and in firefox-esr, and
// served as an installable app that reloads with no network and updates to a new version, also
// with two copies of the site on one server.
// Usage: node offline.test.js SITE_FOLDER SINGLE_FILE LAYOUT_JSON LAYOUT.dfm.
'use strict';
const assert = require('node:assert/strict');
const { execFileSync, spawn } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { pathToFileURL } = require('node:url');
const { after, before, describe, test } = require('node:test');
const { chromium } = require('playwright-core');
const { chromiumArgs, launch } = require('./browser');
const { launchFirefox } = require('./firefox');
const { problemBoxes, answerBoxes, readProblem, rightAnswer } = require('./problem');

const [site, singleFile, layoutJson, layoutFile] = process.argv.slice(2);
if (!site || !singleFile || !layoutJson || !layoutFile) {
  console.error('usage: node offline.test.js SITE_FOLDER SINGLE_FILE LAYOUT_JSON LAYOUT.dfm');
  process.exit(2);
}
const stored = JSON.parse(execFileSync(process.execPath, ['--no-experimental-fetch', layoutJson, layoutFile],
                                       { encoding: 'utf8' }));
const startBase = stored.RadioGroup1.ItemIndex + 2;
const failureTitle = /^Program sa nepodarilo spustiť\. Skúste stránku načítať znova\./;
const startLimit = 10000;  // milliseconds: a page that neither starts nor says why by then hangs

let browser;
before(async () => { browser = await launch(); });
after(async () => { if (browser) await browser.close(); });

// Runs `use` with copies of the site in a folder of its own, each in its folder `names` says
// ('' for the top), served on a free port ({ url, folder, stop() }), and removes both after.
async function withServedCopies(names, use) {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'site-'));
  for (const name of names)
    fs.cpSync(site, path.join(folder, name), { recursive: true });
  const server = spawn('python3', [path.join(__dirname, '..', 'serve.py'), folder, '0'], { stdio: ['ignore', 'pipe', 'inherit'] });
  const url = await new Promise((resolve, reject) => {
    server.stdout.once('data', (data) => resolve(String(data).trim()));
    server.once('exit', (code) => reject(new Error(`serve.py exited with ${code}`)));
  });
  const exited = new Promise((resolve) => server.once('exit', resolve));
  const stop = async () => {
    if (server.exitCode === null && server.signalCode === null) {
      server.kill();
      await exited;
    }
  };
  try {
    await use({ url, folder, stop });
  } finally {
    await stop();
    fs.rmSync(folder, { recursive: true, force: true });
  }
}
const withServedCopy = (use) => withServedCopies([''], use);

// Runs `use` with a fresh context of the shared browser, closed after.
async function withContext(options, use) {
  const context = await browser.newContext(options);
  try {
    await use(context);
  } finally {
    await context.close();
  }
}

// Waits for the window or the failure message; 'drill' or the message's text.
async function started(page) {
  await page.waitForSelector('#Button1, .failure', { timeout: startLimit });
  return (await page.locator('#Button1').count()) ? 'drill' : page.locator('.failure').innerText();
}

const values = (page, ids) => page.evaluate((list) => list.map((id) => document.getElementById(id).value), ids);

// The answer with the sum's first digit wrong: a check empties that box only, where a right
// answer empties them all.
function withFirstDigitWrong(answer, base) {
  return [String((Number(answer[0]) + 1) % base), ...answer.slice(1)];
}

// The start state (a problem in the stored base, empty answer boxes, no message left), then an
// answer checked with one digit wrong and again put right.
async function drillsInChromium(page) {
  assert.equal(await started(page), 'drill');
  const problem = await page.evaluate(readProblem, problemBoxes);
  assert.equal(problem.base, startBase);
  assert.deepEqual(await values(page, answerBoxes), ['', '', '', '', '']);
  assert.equal(await page.locator('.failure, #status').count(), 0);
  const answer = rightAnswer(problem);
  const wrong = withFirstDigitWrong(answer, problem.base);
  for (const [index, id] of answerBoxes.entries()) {
    await page.click(`#${id}`);
    await page.keyboard.type(wrong[index]);
  }
  await page.click('#Button1');
  assert.deepEqual(await values(page, answerBoxes), ['', ...answer.slice(1)]);
  await page.click(`#${answerBoxes[0]}`);
  await page.keyboard.type(answer[0]);
  await page.click('#Button1');
  assert.deepEqual(await values(page, answerBoxes), ['', '', '', '', '']);
}

describe('the page opened from a file', () => {
  test('the site\'s index.html in Chromium says in Slovak that it needs a server, and where the one file is', async () => {
    await withContext({}, async (context) => {
      const page = await context.newPage();
      await page.goto(pathToFileURL(path.join(site, 'index.html')).href);
      const outcome = await started(page);
      assert.match(outcome, /^Túto stránku treba otvoriť cez webový server\./);
      assert.match(outcome, /otvorte súbor scitanie-cisel\.html.*vedľa archívu.*v priečinku build-web\/dist\./s);
      // Nothing of a failed start: no advice to reload, no error in the browser's words.
      assert.doesNotMatch(outcome, /Skúste|fetch|failed|Project1/i);
      await page.waitForTimeout(1000);  // past the time the loading line would show
      assert.equal(await page.locator('#status:visible, .failure pre').count(), 0);
      assert.equal(await page.locator('.failure').count(), 1);
    });
  });

  test('a program that cannot be fetched or compiled is reported, not left loading', async () => {
    const cases = [
      ['the network fails', (route) => route.abort('failed'), /Failed to fetch/],
      ['it is not found', (route) => route.fulfill({ status: 404, body: 'not here' }), /Project1\.wasm: 404/],
      ['it is no program', (route) => route.fulfill({ status: 200, contentType: 'application/wasm', body: 'not a program' }),
       /expected magic word/],
    ];
    await withServedCopy(async (served) => {
      for (const [name, reply, reason] of cases) {
        await withContext({}, async (context) => {
          const page = await context.newPage();
          await page.route('**/Project1.wasm', reply);
          await page.goto(served.url);
          const outcome = await started(page);
          assert.match(outcome, failureTitle, name);
          assert.match(outcome, reason, name);
        });
      }
    });
  });

  test('the single file in Chromium starts the drill and grades answers', async () => {
    await withContext({ viewport: { width: 564, height: 453 } }, async (context) => {
      const page = await context.newPage();
      const requests = [];
      page.on('request', (request) => requests.push(request.url()));
      await page.goto(pathToFileURL(singleFile).href);
      await drillsInChromium(page);
      assert.deepEqual(requests.filter((url) => !url.startsWith('data:')), [pathToFileURL(singleFile).href],
                       'the file loads nothing but itself');
    });
  });

  test('the single file in firefox-esr draws a problem and grades answers', async () => {
    const firefox = await launchFirefox();
    try {
      const { session } = firefox;
      await session.send('WebDriver:Navigate', { url: pathToFileURL(singleFile).href });
      const read = `return (${readProblem})(arguments[0]);`;
      let problem = null;
      for (const start = Date.now(); !problem && Date.now() - start < startLimit;) {
        problem = await session.send('WebDriver:ExecuteScript', { script: read, args: [problemBoxes] });
        if (!problem)
          await new Promise((resolve) => setTimeout(resolve, 200));
      }
      const failure = await session.send('WebDriver:ExecuteScript',
        { script: 'const f = document.querySelector(".failure"); return f && f.innerText;', args: [] });
      assert.equal(failure, null);
      assert.ok(problem, 'the window is there');
      assert.equal(problem.base, startBase);
      assert.ok(problem.texts.some((text) => text !== ''), 'the problem boxes hold digits');
      const answer = rightAnswer(problem);
      // Typed as the page sees typing (an input event per box), then the button pressed.
      const answerAndCheck = `
        const [ids, answer] = arguments;
        ids.forEach((id, index) => {
          const box = document.getElementById(id);
          box.focus();
          box.value = answer[index];
          box.dispatchEvent(new InputEvent('input', { bubbles: true }));
        });
        document.getElementById('Button1').click();
        return ids.map((id) => document.getElementById(id).value);`;
      const check = (typed) => session.send('WebDriver:ExecuteScript', { script: answerAndCheck, args: [answerBoxes, typed] });
      assert.deepEqual(await check(withFirstDigitWrong(answer, problem.base)), ['', ...answer.slice(1)]);
      assert.deepEqual(await check(answer), ['', '', '', '', '']);
    } finally {
      await firefox.close();
    }
  });
});

describe('the page as an installed app', () => {
  // Loads the page once in `context` and waits for its service worker to take control.
  async function loadOnce(context, url) {
    const page = await context.newPage();
    await page.goto(url);
    assert.equal(await started(page), 'drill');
    await page.evaluate(async () => {
      await navigator.serviceWorker.ready;
      if (!navigator.serviceWorker.controller)
        await new Promise((resolve) => navigator.serviceWorker.addEventListener('controllerchange', resolve, { once: true }));
    });
    return page;
  }
  const cacheNames = (page) => page.evaluate(() => caches.keys());

  // The network cut and the browser's own cache emptied, for `page`: only the worker's copies remain.
  async function cutNetwork(context, page) {
    const session = await context.newCDPSession(page);
    await session.send('Network.enable');
    await session.send('Network.clearBrowserCache');
    await session.send('Network.emulateNetworkConditions', { offline: true, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
  }

  // What a new build writes into a copy of the site: a changed page, and so a worker with another version.
  function writeNewVersion(folder) {
    const index = path.join(folder, 'index.html');
    fs.writeFileSync(index, fs.readFileSync(index, 'utf8').replace('<head>', '<head>\n<meta name="version" content="new">'));
    const worker = path.join(folder, 'sw.js');
    fs.writeFileSync(worker, fs.readFileSync(worker, 'utf8').replace(/const version = '[^']+'/, "const version = 'new'"));
  }

  test('Chromium finds the page installable, its manifest in the window\'s colours', async () => {
    // Installing needs a profile of its own: a private window's cannot install.
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'chromium-profile-'));
    const context = await chromium.launchPersistentContext(profile, { executablePath: '/usr/bin/chromium', args: chromiumArgs });
    try {
      await withServedCopy(async (served) => {
        const page = await loadOnce(context, served.url);
        const session = await context.newCDPSession(page);
        const { installabilityErrors } = await session.send('Page.getInstallabilityErrors');
        assert.deepEqual(installabilityErrors, []);
        const { errors, data } = await session.send('Page.getAppManifest');
        assert.deepEqual(errors, []);
        const manifest = JSON.parse(data);
        const formColour = await page.evaluate(() => {
          const rgb = getComputedStyle(document.getElementById('Form1')).backgroundColor.match(/\d+/g);
          return `#${rgb.slice(0, 3).map((c) => Number(c).toString(16).padStart(2, '0')).join('')}`;
        });
        assert.equal(manifest.theme_color, formColour);
        assert.equal(manifest.background_color, formColour);
        assert.equal(manifest.display, 'standalone');
        // The PNG icons at the sizes browsers ask for, each as large as it says.
        const pngSizes = await page.evaluate((icons) => Promise.all(icons.map(async (icon) => {
          const image = new Image();
          image.src = icon.src;
          await image.decode();
          return [icon.sizes, `${image.naturalWidth}x${image.naturalHeight}`];
        })), manifest.icons.filter((icon) => icon.type === 'image/png'));
        assert.deepEqual(pngSizes.map(([declared]) => declared), ['192x192', '512x512']);
        for (const [declared, actual] of pngSizes)
          assert.equal(actual, declared);
      });
    } finally {
      await context.close();
      fs.rmSync(profile, { recursive: true, force: true });
    }
  });

  test('once loaded, the page reloads with no network, shows the drill and grades answers', async () => {
    await withServedCopy(async (served) => {
      await withContext({ viewport: { width: 564, height: 453 } }, async (context) => {
        const page = await loadOnce(context, served.url);
        await served.stop();
        await cutNetwork(context, page);
        await page.reload();
        await drillsInChromium(page);
      });
    });
  });

  test('a new version replaces the old one on the next load and its cache goes', async () => {
    await withServedCopy(async (served) => {
      await withContext({}, async (context) => {
        const page = await loadOnce(context, served.url);
        const [oldCache] = await cacheNames(page);
        writeNewVersion(served.folder);
        await page.reload();  // the old version's page, which finds the new worker
        assert.equal(await page.locator('meta[name=version]').count(), 0);
        let names = [oldCache];
        for (const start = Date.now(); names.includes(oldCache) && Date.now() - start < startLimit;) {
          await new Promise((resolve) => setTimeout(resolve, 100));
          names = await cacheNames(page);
        }
        assert.deepEqual(names, [`scitanie-cisel ${served.url} new`]);
        await page.reload();
        assert.equal(await started(page), 'drill');
        assert.equal(await page.locator('meta[name=version]').count(), 1);
      });
    });
  });

  test('two copies of the site on one server, in /a/ and /b/, both reload with no network', async () => {
    await withServedCopies(['a', 'b'], async (served) => {
      // b another version (a class's folder updated, the other's not): its worker, installed
      // second, must leave a's files alone.
      writeNewVersion(path.join(served.folder, 'b'));
      await withContext({ viewport: { width: 564, height: 453 } }, async (context) => {
        const pages = [];
        for (const name of ['a', 'b'])
          pages.push(await loadOnce(context, `${served.url}${name}/`));
        await served.stop();
        for (const [index, page] of pages.entries()) {
          await cutNetwork(context, page);
          await page.reload();
          await drillsInChromium(page);
          assert.equal(await page.locator('meta[name=version]').count(), index);
        }
      });
    });
  });
});
