// The drill page in headless Chromium, driven as a learner and a screen reader drive it: what
// it shows at the start, where every control is, the keys, the checks, and the accessibility
// tree, also as axe-core checks it. Usage: node drill.test.js SITE_FOLDER BROKEN_PAGE_FOLDER
// LAYOUT_JSON LAYOUT.dfm: the built site, served here on a free port, the program built with a
// layout that lacks the controls, and the helper (layout_json.js) that prints the values of the
// window's layout, which the expected caption, places, sizes, texts and tab order come from.
'use strict';
const assert = require('node:assert/strict');
const { execFileSync, spawn } = require('node:child_process');
const path = require('node:path');
const { after, before, describe, test } = require('node:test');
const { launch, openPage, controlRects, focusedId, pressKeys, accessibilityTree } = require('./browser');
const { rightAnswer } = require('./problem');

const [site, brokenPage, layoutJson, layoutFile] = process.argv.slice(2);
if (!site || !brokenPage || !layoutJson || !layoutFile) {
  console.error('usage: node drill.test.js SITE_FOLDER BROKEN_PAGE_FOLDER LAYOUT_JSON LAYOUT.dfm');
  process.exit(2);
}

// The layout's values by component name, as the stored-layout parser reads them. The helper is
// built for Node.js, whose fetch its loader would take for a browser's.
const stored = JSON.parse(execFileSync(process.execPath, ['--no-experimental-fetch', layoutJson, layoutFile],
                                       { encoding: 'utf8' }));
// { left, top, width, height } of a control, as stored.
const storedBounds = (id) => ({ left: stored[id].Left, top: stored[id].Top, width: stored[id].Width, height: stored[id].Height });
const caption = stored.Form1.Caption;
const problemBoxes = ['Edit1', 'Edit2', 'Edit3', 'Edit4', 'Edit5', 'Edit6', 'Edit7', 'Edit8'];
const sumBoxes = ['Edit9', 'Edit10', 'Edit11', 'Edit12'];
const answerBoxes = [...sumBoxes, 'Edit16'];  // the sum's four digits, then the carry out
const baseNames = stored.RadioGroup1['Items.Strings'];
const startItem = stored.RadioGroup1.ItemIndex;
const startBase = startItem + 2;
// The client area: the stored outer size less the frame layouts are made with.
const frame = stored.assumedFrame;
const client = { width: stored.Form1.Width - frame.left - frame.right, height: stored.Form1.Height - frame.top - frame.bottom };

let server;
let baseUrl;
let browser;

before(async () => {
  server = spawn('python3', [path.join(__dirname, '..', 'serve.py'), site, '0'], { stdio: ['ignore', 'pipe', 'inherit'] });
  baseUrl = await new Promise((resolve, reject) => {
    server.stdout.once('data', (data) => resolve(String(data).trim()));
    server.once('exit', (code) => reject(new Error(`serve.py exited with ${code}`)));
  });
  browser = await launch();
});

after(async () => {
  if (browser)
    await browser.close();
  server.kill();
});

async function openDrill(viewport) {
  const page = await openPage(browser, baseUrl, viewport);
  await page.waitForSelector('#Button1');
  return page;
}

const values = (page, ids) => page.evaluate((list) => list.map((id) => document.getElementById(id).value), ids);
const checkedItem = (page) => page.evaluate(() =>
  [...document.querySelectorAll('#RadioGroup1 input')].findIndex((radio) => radio.checked));

// The problem as the page shows it, with the texts of the answer boxes that make a right answer.
async function shownProblem(page) {
  const base = (await checkedItem(page)) + 2;
  const texts = await values(page, problemBoxes);
  return { base, texts, answer: rightAnswer({ base, texts }) };
}

async function typeInto(page, id, text) {
  await page.click(`#${id}`);
  await page.keyboard.press('Control+A');
  await page.keyboard.type(text);
}

describe('the drill page', () => {
  test('starts with the caption as its title, a problem in the stored base and the focus on it', async () => {
    const page = await openDrill();
    assert.equal(await page.title(), caption);
    assert.equal(await checkedItem(page), startItem);
    assert.equal(await focusedId(page), `RadioGroup1[${startItem}]`);
    const { base, texts } = await shownProblem(page);
    assert.equal(base, startBase);
    const leading = (text) => (text === '' ? 0 : Number(text));
    assert.ok(leading(texts[0]) >= leading(texts[4]), 'the upper leading digit is not the smaller');
    assert.deepEqual(await values(page, answerBoxes), ['', '', '', '', '']);
    assert.deepEqual(await page.evaluate((ids) => ids.map((id) => document.getElementById(id).readOnly),
                                         [...problemBoxes, ...answerBoxes]),
                     [...problemBoxes, ...answerBoxes].map((id) => stored[id].ReadOnly === true));
    assert.equal(await page.locator('.failure, #status').count(), 0);
    await page.context().close();
  });

  test('places every control at the pixels of the layout in the client area', async () => {
    const page = await openDrill();
    const rects = await controlRects(page);
    const box = (left, top, width, height) => ({ left, top, width, height });
    const expected = {};
    for (const id of ['Image1', 'RadioGroup1', 'Button1', ...problemBoxes, ...answerBoxes])
      expected[id] = box(stored[id].Left, stored[id].Top, stored[id].Width, stored[id].Height);
    // The items where the group places them.
    const group = stored.RadioGroup1;
    stored.radioItems.RadioGroup1.forEach((item, index) => {
      expected[`item${index}`] = box(group.Left + item.left, group.Top + item.top, item.width, item.height);
    });
    assert.equal(stored.radioItems.RadioGroup1.length, baseNames.length);
    for (const [id, rect] of Object.entries(expected))
      assert.deepEqual(rects[id], rect, id);
    // The stored outer size less the frame the layout assumes.
    assert.deepEqual(await page.evaluate(() => {
      const form = document.getElementById('Form1').getBoundingClientRect();
      return [form.left, form.top, form.width, form.height];
    }), [0, 0, client.width, client.height]);

    // A label has the place and size its layout gives, not its text's.
    for (const id of ['Label1', 'Label2', 'Label3'])
      assert.deepEqual(rects[id], storedBounds(id), id);
    await page.context().close();
  });

  test('draws each label\'s ink inside its box, the rule line\'s to the end of its box', async () => {
    const page = await openDrill();
    const margin = 3;  // pixels around a box that only the window's ground may show
    const shot = async ({ left, top, width, height }) => {
      const png = await page.screenshot({ clip: { x: left - margin, y: top - margin, width: width + 2 * margin,
                                                  height: height + 2 * margin } });
      // The screenshot's pixels, read back through a canvas of the page: ink is what differs
      // from the ground (the form's colour, at the margin's top-left).
      return page.evaluate(async (data) => {
        const image = new Image();
        image.src = `data:image/png;base64,${data}`;
        await image.decode();
        const canvas = document.createElement('canvas');
        canvas.width = image.width;
        canvas.height = image.height;
        const context = canvas.getContext('2d');
        context.drawImage(image, 0, 0);
        const pixels = context.getImageData(0, 0, image.width, image.height).data;
        const ink = [];
        for (let y = 0; y < image.height; ++y)
          for (let x = 0; x < image.width; ++x)
            for (let channel = 0; channel < 3; ++channel)
              if (pixels[4 * (y * image.width + x) + channel] !== pixels[channel]) {
                ink.push([x, y]);
                break;
              }
        return ink;
      }, png.toString('base64'));
    };
    for (const id of ['Label1', 'Label2', 'Label3']) {
      const box = storedBounds(id);
      const ink = (await shot(box)).map(([x, y]) => [x - margin, y - margin]);
      assert.ok(ink.length > 0, `${id}: no ink`);
      const outside = ink.filter(([x, y]) => x < 0 || y < 0 || x >= box.width || y >= box.height);
      assert.deepEqual(outside.slice(0, 5), [], `${id}: ink outside its ${box.width}×${box.height} box`);
      if (id === 'Label2') {
        const right = Math.max(...ink.map(([x]) => x)) + 1;
        assert.ok(right >= 212, `the rule line's ink ends ${right} pixels from its left, short of 212`);
      }
    }
    await page.context().close();
  });

  test('scrolls the client area only when the page is smaller than 545 × 438', async () => {
    const scrolls = async (viewport) => {
      const page = await openDrill(viewport);
      const result = await page.evaluate(() => {
        const form = document.getElementById('Form1');
        return [form.scrollWidth > form.clientWidth, form.scrollHeight > form.clientHeight];
      });
      await page.context().close();
      return result;
    };
    // The controls' extent, from the layout: the banner's right edge, the credit line's bottom.
    const controls = Object.entries(stored).filter(([name, stored]) => name !== 'Form1' && 'Left' in stored)
      .map(([, stored]) => stored);
    const width = Math.max(...controls.map((c) => c.Left + c.Width));
    const height = Math.max(...controls.map((c) => c.Top + c.Height));
    assert.deepEqual(await scrolls(client), [false, false]);
    assert.deepEqual(await scrolls({ width, height }), [false, false]);
    assert.equal((await scrolls({ width: width - 1, height: client.height }))[0], true, 'one pixel narrower');
    assert.equal((await scrolls({ width: client.width, height: height - 1 }))[1], true, 'one pixel lower');
    assert.deepEqual(await scrolls({ width: 500, height: 400 }), [true, true]);
  });

  test('keys that no control takes do not scroll the client area; the scroll bars do', async () => {
    const page = await openDrill({ width: 500, height: 400 });
    const scrolled = () => page.evaluate(() => {
      const form = document.getElementById('Form1');
      return [form.scrollLeft, form.scrollTop];
    });
    await page.click('#Edit9');
    for (const key of ['ArrowDown', 'PageDown', 'ArrowUp', 'PageUp'])
      await page.keyboard.press(key);
    await page.focus('#Button1');
    for (const key of ['ArrowDown', 'ArrowRight', 'PageDown', 'End'])
      await page.keyboard.press(key);
    assert.deepEqual(await scrolled(), [0, 0]);
    await page.evaluate(() => document.getElementById('Form1').scrollBy(0, 20));  // as a scroll bar does
    assert.notDeepEqual(await scrolled(), [0, 0]);
    await page.context().close();
  });

  test('Tab and Shift+Tab walk the tab order, read-only boxes included, and wrap at both ends', async () => {
    const page = await openDrill();
    // The stops by their stored TabOrder; the base selector's is its selected item.
    const stops = Object.keys(stored).filter((id) => stored[id].TabOrder !== undefined)
      .sort((a, b) => stored[a].TabOrder - stored[b].TabOrder)
      .map((id) => (id === 'RadioGroup1' ? `RadioGroup1[${startItem}]` : id));
    const order = [...stops.slice(1), stops[0]];
    assert.deepEqual(await pressKeys(page, order.map(() => 'Tab')), order);
    const backwards = [...stops].reverse();
    assert.deepEqual(await pressKeys(page, backwards.map(() => 'Shift+Tab')), backwards);
    // From no control (a click beside them), Tab starts at the first stop and Shift+Tab at the last.
    await page.mouse.click(250, 400);
    assert.deepEqual(await pressKeys(page, ['Tab']), [stops[0]]);
    await page.mouse.click(250, 400);
    assert.deepEqual(await pressKeys(page, ['Shift+Tab']), [stops[stops.length - 1]]);
    await page.context().close();
  });

  test('arrows on the focused button move the focus to the previous and the next control, not out of a box', async () => {
    const page = await openDrill();
    await typeInto(page, 'Edit12', '3');
    await page.focus('#Button1');
    assert.deepEqual(await pressKeys(page, ['ArrowLeft', 'ArrowUp']), ['Edit12', 'Edit12']);
    // Entered by the keyboard, the box selected its text, and Up left the selection alone.
    assert.deepEqual(await page.evaluate(() => [document.activeElement.selectionStart,
      document.activeElement.selectionEnd]), [0, 1]);
    await page.focus('#Button1');
    assert.deepEqual(await pressKeys(page, ['ArrowDown', 'ArrowDown']), ['Edit16', 'Edit16']);
    await page.focus('#Button1');
    assert.deepEqual(await pressKeys(page, ['ArrowRight']), ['Edit16']);
    assert.deepEqual(await values(page, ['Edit12']), ['3'], 'no check');
    await page.context().close();
  });

  test('arrows move the base with wrap and draw a new problem each time; answers stay', async () => {
    const page = await openDrill();
    await typeInto(page, 'Edit9', '7');
    await typeInto(page, 'Edit16', 'x');
    await page.focus('#RadioGroup1 input:checked');
    const steps = [['ArrowDown', 4], ['ArrowRight', 5], ['ArrowUp', 4], ['ArrowLeft', 3],
                   ['Home', 3], ['ArrowUp', 2], ['ArrowUp', 1], ['ArrowUp', 0], ['ArrowUp', 8],
                   ['ArrowDown', 0], ['ArrowLeft', 8]];
    for (const [key, item] of steps) {
      const before = await shownProblem(page);
      assert.deepEqual(await pressKeys(page, [key]), [`RadioGroup1[${item}]`], key);
      assert.equal(await checkedItem(page), item, key);
      const now = await shownProblem(page);  // its digits are in the new base
      assert.equal(now.base, item + 2);
      if (item === 8)  // ten: a redraw that repeats eight digits is too unlikely to happen
        assert.notDeepEqual(now.texts, before.texts, 'a new problem');
    }
    assert.deepEqual(await values(page, ['Edit9', 'Edit16']), ['7', 'x']);
    // Clicking an item is a change of base like any other.
    await page.locator('#RadioGroup1 .item').nth(8).click();
    assert.equal((await shownProblem(page)).base, 10);
    await page.locator('#RadioGroup1 .item').nth(0).click();
    assert.equal(await checkedItem(page), 0);
    const binary = await shownProblem(page);
    assert.equal(binary.base, 2);
    await page.locator('#RadioGroup1 .item').nth(0).click();  // the selected item: no new problem
    assert.deepEqual((await shownProblem(page)).texts, binary.texts);
    assert.deepEqual(await values(page, ['Edit9', 'Edit16']), ['7', 'x']);
    await page.context().close();
  });

  test('problem boxes take the focus but refuse typing, pasting and deleting', async () => {
    const page = await openDrill();
    const before = await values(page, problemBoxes);
    await page.click('#Edit1');
    await page.keyboard.type('9');
    await page.keyboard.press('Backspace');
    await page.keyboard.press('Delete');
    await page.keyboard.insertText('8');
    await page.keyboard.press('Tab');
    await page.keyboard.press('Control+A');
    await page.keyboard.type('123');
    assert.equal(await focusedId(page), 'Edit2');
    assert.deepEqual(await values(page, problemBoxes), before);
    await page.context().close();
  });

  test('a wrong answer empties the wrong boxes only and keeps the problem', async () => {
    const page = await openDrill();
    const problem = await shownProblem(page);
    const typed = [...problem.answer];
    typed[1] = String((Number(typed[1]) + 1) % problem.base);  // one wrong digit
    typed[4] = 'a';                                             // and a carry that is no digit
    if (problem.answer[4] === '0')
      typed[4] = '9';
    for (const [index, id] of answerBoxes.entries())
      await typeInto(page, id, typed[index]);
    await page.click('#Button1');
    const expected = [...problem.answer];
    expected[1] = '';
    expected[4] = '';
    assert.deepEqual(await values(page, answerBoxes), expected);
    assert.deepEqual(await values(page, problemBoxes), problem.texts);
    await page.context().close();
  });

  test('a right answer empties the answer boxes and brings a new problem', async () => {
    const page = await openDrill();
    const first = await shownProblem(page);
    for (const [index, id] of answerBoxes.entries())
      await typeInto(page, id, first.answer[index]);
    await page.click('#Button1');
    assert.deepEqual(await values(page, answerBoxes), ['', '', '', '', '']);
    const second = await shownProblem(page);
    assert.equal(second.base, startBase);
    // Right again, the carry left empty (an empty box counts as 0), checked with Enter.
    for (const [index, id] of answerBoxes.entries())
      await typeInto(page, id, index === 4 && second.answer[4] === '0' ? '' : second.answer[index]);
    await page.focus('#Button1');
    await page.keyboard.press('Enter');
    assert.deepEqual(await values(page, answerBoxes), ['', '', '', '', '']);
    await page.context().close();
  });

  test('Enter and Space press the button, Escape does not; Enter and Escape do nothing in a box', async () => {
    const page = await openDrill();
    const problem = await shownProblem(page);
    const wrong = String((Number(problem.answer[0]) + 1) % problem.base);
    const pressOnButton = async (key) => {
      await typeInto(page, 'Edit9', wrong);
      await page.focus('#Button1');
      await page.keyboard.press(key);
      return (await values(page, ['Edit9']))[0];
    };
    assert.equal(await pressOnButton('Escape'), wrong);
    assert.equal(await pressOnButton('Enter'), '');
    assert.equal(await pressOnButton('Space'), '');

    // A check would empty the wrong digit.
    await typeInto(page, 'Edit9', wrong);
    for (const key of ['Enter', 'Escape']) {
      await page.keyboard.press(key);
      assert.equal(await focusedId(page), 'Edit9', key);
      assert.equal((await values(page, ['Edit9']))[0], wrong, key);
    }
    assert.deepEqual(await values(page, problemBoxes), problem.texts);
    await page.context().close();
  });

  test('a box entered with the keyboard selects its text, one clicked does not; no length limit', async () => {
    const page = await openDrill();
    const long = '1234567890'.repeat(30);
    await page.click('#Edit9');
    await page.keyboard.insertText(long);
    assert.equal((await values(page, ['Edit9']))[0], long);
    await page.click('#Edit10');
    const selection = () => page.evaluate(() => [document.activeElement.id,
      document.activeElement.selectionStart, document.activeElement.selectionEnd]);
    await page.keyboard.press('Shift+Tab');
    assert.deepEqual(await selection(), ['Edit9', 0, long.length]);
    await page.click('#Edit9', { position: { x: 5, y: 14 } });
    const [, start, end] = await selection();
    assert.equal(start, end, 'a click places the cursor');
    await page.context().close();
  });

  test('a pasted text keeps only what comes before its first line break', async () => {
    const page = await openDrill();
    await page.context().grantPermissions(['clipboard-read', 'clipboard-write']);
    // Typed, pasted before the last typed letter, and the box's text and cursor after. Letters
    // beyond ASCII and beyond 16 bits come through whole, the cursor counted as the box counts.
    const cases = [
      ['ab', '12\r\n34', 'a12b', 3],
      ['žb', '😀č\n1', 'ž😀čb', 4],
    ];
    for (const [typed, pasted, text, cursor] of cases) {
      await typeInto(page, 'Edit9', typed);
      await page.keyboard.press('ArrowLeft');
      await page.evaluate((clip) => navigator.clipboard.writeText(clip), pasted);
      await page.keyboard.press('Control+V');
      assert.deepEqual(await page.evaluate(() => [document.activeElement.value, document.activeElement.selectionStart]),
                       [text, cursor], JSON.stringify(pasted));
    }
    await page.context().close();
  });

  test('the program holds no page event after handling it', async () => {
    const page = await openDrill();
    const held = () => page.evaluate(() => Module.vclPage.nodes.filter((node) => node !== null).length);
    const atStart = await held();
    await typeInto(page, 'Edit9', '12');
    await pressKeys(page, ['Tab', 'Shift+Tab', 'ArrowDown', 'Enter']);
    await page.click('#Button1');
    assert.equal(await held(), atStart);
    await page.context().close();
  });

  test('the focus cue shows from the first key on, and the banner is never smoothed', async () => {
    const page = await openDrill();
    const outline = () => page.evaluate(() => getComputedStyle(document.getElementById('Button1')).outlineStyle);
    await page.click('#Button1');
    assert.equal(await outline(), 'none');
    await page.keyboard.press('Escape');
    assert.equal(await outline(), 'dotted');
    const banner = await page.evaluate(() => {
      const canvas = document.querySelector('#Image1 canvas');
      const pixels = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
      let dark = 0;
      let digest = 2166136261;  // FNV-1a of the red, green and blue bytes, as the layout's helper hashes them
      for (let i = 0; i < pixels.length; i += 4) {
        dark += pixels[i] < 128 ? 1 : 0;
        for (const part of pixels.subarray(i, i + 3))
          digest = Math.imul(digest ^ part, 16777619) >>> 0;
      }
      return { width: canvas.width, height: canvas.height, dark, digest, rendering: getComputedStyle(canvas).imageRendering };
    });
    assert.equal(banner.width, stored.Image1['Picture.Width']);
    assert.equal(banner.height, stored.Image1['Picture.Height']);
    assert.equal(banner.rendering, 'pixelated');
    assert.ok(banner.dark > 500, `the banner's text is drawn (${banner.dark} dark pixels)`);
    assert.equal(banner.digest, stored.Image1['Picture.Digest'], "the banner's pixels are the stored picture's");
    await page.context().close();
  });

  test('gives screen readers the Slovak names and the roles of every control', async () => {
    const page = await openDrill();
    const nodes = [];
    const walk = (node) => {
      if (node.role !== 'StaticText' && node.role !== 'InlineTextBox' && node.role !== 'generic')
        nodes.push([node.role, node.name, node.readonly === true]);
      (node.children || []).forEach(walk);
    };
    walk(await accessibilityTree(page));
    const names = stored.accessibleNames;
    const expected = [
      ['RootWebArea', caption, false],
      ['LabelText', names.Label1, false],
      ['LabelText', names.Label2, false],
      ['LabelText', '', false],
      ['image', names.Image1, false],
      ['radiogroup', names.RadioGroup1, false],
      ['Legend', '', false],
      ...baseNames.map((name) => ['radio', name, false]),
      ...problemBoxes.map((id) => ['textbox', names[id], true]),
      ...sumBoxes.map((id) => ['textbox', names[id], false]),
      ['button', names.Button1, false],
      ['textbox', names.Edit16, false],
    ];
    assert.deepEqual(nodes, expected);
    await page.context().close();
  });

  test('answer boxes ask touch devices for digits, yet take any text; no other box does', async () => {
    const page = await openDrill();
    const boxes = await page.evaluate(() => [...document.querySelectorAll('#Form1 input:not([type=radio])')]
      .map((box) => [box.id, box.getAttribute('inputmode'), box.type, box.hasAttribute('pattern')]));
    assert.deepEqual(boxes.filter(([, inputMode]) => inputMode !== null).map(([id]) => id).sort(), [...answerBoxes].sort());
    for (const [id, inputMode, type, pattern] of boxes)
      assert.deepEqual([inputMode, type, pattern], [answerBoxes.includes(id) ? 'numeric' : null, 'text', false], id);
    for (const id of answerBoxes)
      await typeInto(page, id, 'a-1,5');
    assert.deepEqual(await values(page, answerBoxes), answerBoxes.map(() => 'a-1,5'));
    await page.context().close();
  });

  test('axe-core finds no serious or critical accessibility violation', async () => {
    const page = await openDrill();
    await page.addScriptTag({ path: require.resolve('axe-core/axe.min.js') });
    const { violations } = await page.evaluate(() => window.axe.run(document, { resultTypes: ['violations'] }));
    const serious = violations.filter((violation) => ['serious', 'critical'].includes(violation.impact))
      .flatMap((violation) => violation.nodes.map((node) => `${violation.id} at ${node.target.join(' ')}: ${node.failureSummary}`));
    assert.deepEqual(serious, []);
    await page.context().close();
  });

  test('a program slow to arrive is said to be loading until its window shows', async () => {
    const context = await browser.newContext();
    const page = await context.newPage();
    await page.route('**/Project1.wasm', async (route) => {
      await new Promise((resolve) => setTimeout(resolve, 2000));
      await route.continue();
    });
    await page.goto(baseUrl, { waitUntil: 'commit' });
    const status = page.locator('#status');
    await status.waitFor({ state: 'visible' });
    assert.equal(await status.innerText(), 'Program sa načítava…');
    await page.locator('#Form1').waitFor({ state: 'visible' });
    assert.equal(await page.locator('#status, .failure').count(), 0);
    await context.close();
  });

  test('a program that cannot be loaded says so in Slovak instead of leaving the page blank', async () => {
    for (const file of ['Project1.wasm', 'Project1.js']) {
      const context = await browser.newContext();
      const page = await context.newPage();
      await page.route(`**/${file}`, (route) => route.fulfill({ status: 404, body: 'not here' }));
      await page.goto(baseUrl);
      const failure = page.locator('.failure[role=alert]');
      await failure.waitFor();
      assert.match(await failure.innerText(), /^Program sa nepodarilo spustiť\. Skúste stránku načítať znova\./, file);
      assert.equal(await page.locator('#status, #Form1:visible').count(), 0, file);
      await context.close();
    }
    const context = await browser.newContext({ javaScriptEnabled: false });
    const page = await context.newPage();
    await page.goto(baseUrl);
    assert.equal(await page.locator('.failure[role=alert]').innerText(),
                 'Program potrebuje JavaScript, ktorý je v tomto prehliadači vypnutý.');
    assert.equal(await page.locator('#status:visible').count(), 0);
    await context.close();
  });

  test('a layout the window cannot be built from is reported in the page, as on the desktop', async () => {
    const context = await browser.newContext();
    const page = await context.newPage();
    for (const file of ['Project1.js', 'Project1.wasm'])
      await page.route(`**/${file}`, (route) => route.fulfill({ path: path.join(brokenPage, file) }));
    await page.goto(baseUrl);
    const failure = page.locator('.failure[role=alert]');
    await failure.waitFor();
    assert.equal(await failure.innerText(),
                 `${stored.messages.cannotCreateWindow}\n\nForm1.RadioGroup1: no such component in the layout`);
    assert.equal(await page.locator('#status, #Form1:visible').count(), 0);
    await context.close();
  });
});
