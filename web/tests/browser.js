// Drives Debian's Chromium (/usr/bin/chromium) for the page's browser tests and the page
// benchmark: opens a page, reads where each control is, presses keys, and reads the
// accessibility tree that screen readers get. Never downloads a browser.
'use strict';
const { chromium } = require('playwright-core');

// As root and on a closed network: no sandbox, and none of the browser's own connections.
const chromiumArgs = [
  '--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
  '--disable-background-networking', '--disable-component-update', '--disable-sync',
];

// A headless Chromium with a fresh profile of its own (Playwright gives each launch a new
// user data folder and removes it on close).
function launch() {
  return chromium.launch({ executablePath: '/usr/bin/chromium', args: chromiumArgs });
}

// A new page with an empty cache, the client area's size as its viewport, at `url`.
async function openPage(browser, url, viewport = { width: 564, height: 453 }) {
  const context = await browser.newContext({ viewport, deviceScaleFactor: 1 });
  const page = await context.newPage();
  await page.goto(url, { waitUntil: 'load' });
  await page.evaluate(() => document.fonts.ready);
  return page;
}

// Every element with an id below the form: its bounding box in CSS pixels, relative to the
// form's client area, and for radio items (which have no id) the box of each item's label.
function controlRects(page, formSelector = '#Form1') {
  return page.evaluate((selector) => {
    const form = document.querySelector(selector);
    const origin = form.getBoundingClientRect();
    const box = (element) => {
      const r = element.getBoundingClientRect();
      return { left: r.left - origin.left, top: r.top - origin.top, width: r.width, height: r.height };
    };
    const rects = {};
    for (const element of form.querySelectorAll('[id]'))
      rects[element.id] = box(element);
    form.querySelectorAll('input[type=radio]').forEach((radio, index) => {
      rects[`item${index}`] = box(radio.closest('label') || radio);
    });
    return rects;
  }, formSelector);
}

// The focused element's id; a radio item is reported as "RadioGroup1[index]".
function focusedId(page) {
  return page.evaluate(() => {
    const active = document.activeElement;
    if (active && active.type === 'radio') {
      const group = active.closest('[id]');
      const items = [...group.querySelectorAll('input[type=radio]')];
      return `${group.id}[${items.indexOf(active)}]`;
    }
    return active ? active.id || active.tagName : null;
  });
}

// Presses keys one after another ("Tab", "Shift+Tab", "ArrowDown", "5") and returns the focused
// element's id after each.
async function pressKeys(page, keys) {
  const focus = [];
  for (const key of keys) {
    await page.keyboard.press(key);
    focus.push(await focusedId(page));
  }
  return focus;
}

// Chromium's full accessibility tree as the DevTools protocol gives it, reduced to the
// nodes that are not ignored: role, name, value and states, children nested.
async function accessibilityTree(page) {
  const session = await page.context().newCDPSession(page);
  const { nodes } = await session.send('Accessibility.getFullAXTree');
  await session.detach();
  const byId = new Map(nodes.map((node) => [node.nodeId, node]));
  const shown = (node) => {
    const children = (node.childIds || []).flatMap((id) => {
      const child = byId.get(id);
      return child ? (child.ignored ? shown(child).children || [] : [shown(child)]) : [];
    });
    const entry = { role: node.role && node.role.value, name: node.name && node.name.value };
    if (node.value && node.value.value !== '') entry.value = node.value.value;
    for (const property of node.properties || [])
      if (['focusable', 'focused', 'checked', 'readonly', 'editable'].includes(property.name))
        entry[property.name] = property.value.value;
    if (children.length) entry.children = children;
    return entry;
  };
  const root = nodes.find((node) => !node.parentId);
  return shown(root);
}

module.exports = { chromiumArgs, launch, openPage, controlRects, focusedId, pressKeys, accessibilityTree };
