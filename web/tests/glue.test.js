// What the page's program (Project1.js and Project1.wasm) carries: no exception support, which
// the program never uses (it reports faults by value), and no code compiled from text at start.
// Usage: node glue.test.js SITE_FOLDER
'use strict';
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { test } = require('node:test');

const site = process.argv[2];
if (!site) {
  console.error('usage: node glue.test.js SITE_FOLDER');
  process.exit(2);
}
const glue = fs.readFileSync(path.join(site, 'Project1.js'), 'utf8');
const wasm = new WebAssembly.Module(fs.readFileSync(path.join(site, 'Project1.wasm')));

// The glue's table of what the program imports: the program's short import names, each mapped
// to the glue's function that stands behind it.
function importTable() {
  const table = /var asmLibraryArg\s*=\s*\{([^}]*)\}/.exec(glue);
  assert.ok(table, 'the glue has no import table');
  return new Map([...table[1].matchAll(/"([^"]+)"\s*:\s*([\w$]+)/g)].map(([, name, fn]) => [name, fn]));
}

// Catching an exception thrown through JavaScript needs an invoke_* wrapper for every call that
// may unwind; throwing one needs the C++ ABI's throw, and catching its matching helpers.
const exceptionSupport = /^(invoke_\w+|_*cxa_(throw|rethrow|begin_catch|end_catch|find_matching_catch\w*)|_*resumeException|_*llvm_eh_typeid_for)$/;

test('the program imports nothing that throws or catches exceptions', () => {
  const table = importTable();
  const imports = WebAssembly.Module.imports(wasm).filter((entry) => entry.kind === 'function');
  assert.ok(imports.length > 0);
  for (const { name } of imports)
    assert.ok(table.has(name), `import ${name} is not in the glue's table`);
  const handlers = imports.map(({ name }) => table.get(name)).filter((fn) => exceptionSupport.test(fn));
  assert.deepEqual(handlers, []);
});

test('the glue defines no exception support and compiles no code from text', () => {
  assert.deepEqual(glue.match(/\b(invoke_\w+|_*cxa_throw|_*cxa_begin_catch|_*resumeException)\b/g) ?? [], []);
  assert.deepEqual(glue.match(/\bnew Function\b|\beval\(/g) ?? [], []);
});
