// The same game built for node plays the same autoplayed match as the native build.
'use strict';
const { test } = require('node:test');
const assert = require('node:assert/strict');
const { execFileSync } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { webDir } = require('./harness');

const nativeBin = process.env.TB_NATIVE_BIN ||
  path.resolve(__dirname, '../../build/default/src/app/turnbuckle');

function summary(cmd, args, seed) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'tb-parity-'));
  try {
    const out = execFileSync(cmd, [...args, '--autoplay', '--until', 'panel', '--seed', String(seed),
                                   '--data-dir', dir], { encoding: 'utf8', cwd: webDir });
    const line = out.split('\n').find((l) => l.startsWith('autoplay:'));
    assert.ok(line, `no summary line from ${cmd}`);
    return line;
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
}

test('an autoplayed match under node gives the native summary', () => {
  assert.ok(fs.existsSync(nativeBin), `no native build at ${nativeBin}: build the default preset first`);
  for (const seed of [1, 2, 3, 4, 5]) {
    const native = summary(nativeBin, ['--headless'], seed);
    const web = summary(process.execPath, ['--no-experimental-fetch', 'turnbuckle-node.js'], seed);
    assert.equal(web, native, `seed ${seed}`);
  }
});
