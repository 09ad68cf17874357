// Values of the window's stored layout, ui/Unit1.dfm, read from its text form: the one source of
// the places and sizes the page's test expects.
'use strict';
const fs = require('node:fs');
const path = require('node:path');

const layoutFile = path.join(__dirname, '..', '..', 'ui', 'Unit1.dfm');

// { component name: { property: integer } } for the form and each control it holds.
function storedIntegers() {
  const values = {};
  const open = [];
  for (const raw of fs.readFileSync(layoutFile, 'latin1').split('\n')) {
    const line = raw.trim();
    let match;
    if ((match = /^object (\w+): \w+$/.exec(line))) {
      open.push(match[1]);
      values[match[1]] = {};
    } else if (line === 'end') {
      open.pop();
    } else if (open.length && (match = /^([\w.]+) = (-?\d+)$/.exec(line))) {
      values[open[open.length - 1]][match[1]] = Number(match[2]);
    }
  }
  return values;
}

// { left, top, width, height } of a component, as stored.
function storedBounds(name) {
  const stored = storedIntegers()[name];
  return { left: stored.Left, top: stored.Top, width: stored.Width, height: stored.Height };
}

module.exports = { storedIntegers, storedBounds };
