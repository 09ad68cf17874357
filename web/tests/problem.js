// The drill's problem as a page shows it, read the same way in any browser, and its right
// answer worked out here by column addition.
'use strict';
const assert = require('node:assert/strict');

const problemBoxes = ['Edit1', 'Edit2', 'Edit3', 'Edit4', 'Edit5', 'Edit6', 'Edit7', 'Edit8'];
const answerBoxes = ['Edit9', 'Edit10', 'Edit11', 'Edit12', 'Edit16'];  // the sum's four digits, then the carry out

// Runs in the page: the base selected and the problem boxes' texts, or null before the window is there.
function readProblem(ids) {
  const group = document.getElementById('RadioGroup1');
  if (!group)
    return null;
  const item = [...group.querySelectorAll('input[type=radio]')].findIndex((radio) => radio.checked);
  return { base: item + 2, texts: ids.map((id) => document.getElementById(id).value) };
}

// The texts of the answer boxes that make a right answer to { base, texts }.
function rightAnswer({ base, texts }) {
  for (const text of texts)
    assert.match(text, /^[0-9]?$/, `a problem box holds "${text}"`);
  const digits = texts.map((text) => (text === '' ? 0 : Number(text)));
  for (const digit of digits)
    assert.ok(digit < base, `digit ${digit} in base ${base}`);
  const sum = ['', '', '', ''];
  let carry = 0;
  for (let column = 3; column >= 0; --column) {
    const total = digits[column] + digits[column + 4] + carry;
    sum[column] = String(total % base);
    carry = Math.floor(total / base);
  }
  return [...sum, String(carry)];
}

module.exports = { problemBoxes, answerBoxes, readProblem, rightAnswer };
