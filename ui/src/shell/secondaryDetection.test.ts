import { describe, expect, it } from 'vitest';
import {
  decideDevice,
  detectSecondary,
  needsIdentification,
  type InfoAnswer,
  type PageClues,
} from './secondaryDetection';

const plain: PageClues = {
  hotePresent: false,
  cheminRejoindre: false,
  inviteParam: '',
  marqueur: false,
};

describe('needsIdentification', () => {
  it.each([
    [{ hotePresent: true }, false],
    [{ hotePresent: true, marqueur: true }, false],
    [{ hotePresent: true, inviteParam: '012345' }, true],
    [{}, false],
    [{ marqueur: true }, true],
    [{ cheminRejoindre: true }, true],
  ] as [Partial<PageClues>, boolean][])('%o → %s', (clues, asks) => {
    expect(needsIdentification({ ...plain, ...clues })).toBe(asks);
  });
});

describe('decideDevice', () => {
  const marker = { ...plain, marqueur: true };
  const invited = { ...plain, marqueur: true, inviteParam: '004217' };
  const info = {
    mode_principal: true,
    app_nom: 'ORVANE Sanctora',
    app_version: '2.1.0',
    structure_nom: 'Béthel',
    revision: 4,
  };
  it.each([
    [marker, { kind: 'json', body: info }, true],
    [marker, { kind: 'json', body: { ok: true } }, false],
    [invited, { kind: 'json', body: { ok: true } }, true],
    [marker, { kind: 'echec' }, false],
    [invited, { kind: 'echec' }, true],
    [invited, { kind: 'statut', ok: false }, true],
    [invited, { kind: 'non-json' }, false],
    [invited, { kind: 'json', body: null }, true],
  ] as [PageClues, InfoAnswer, boolean][])(
    '%o with %o → secondary %s',
    (clues, answer, secondary) => {
      expect(decideDevice(clues, answer).secondaire).toBe(secondary);
    },
  );

  it('keeps the identification and the invitation code', () => {
    expect(decideDevice(invited, { kind: 'json', body: { ...info, extra: 1 } })).toEqual({
      secondaire: true,
      inviteParam: '004217',
      info: {
        app_nom: 'ORVANE Sanctora',
        app_version: '2.1.0',
        structure_nom: 'Béthel',
        revision: 4,
      },
    });
  });
});

describe('detectSecondary', () => {
  const answer =
    (body: string, type: string, status = 200): typeof fetch =>
    async () =>
      new Response(body, { status, headers: { 'content-type': type } });

  it('reads a JSON answer of the local server', async () => {
    const d = await detectSecondary(
      { ...plain, marqueur: true },
      answer('{"mode_principal":true}', 'application/json; charset=utf-8'),
    );
    expect(d.secondaire).toBe(true);
  });

  it('treats an HTML answer as a main device, even on the join path', async () => {
    const d = await detectSecondary(
      { ...plain, cheminRejoindre: true },
      answer('<html>', 'text/html'),
    );
    expect(d.secondaire).toBe(false);
  });

  it('falls back to the join path when the server fails or sends broken JSON', async () => {
    const clues = { ...plain, cheminRejoindre: true };
    expect((await detectSecondary(clues, answer('', 'text/plain', 500))).secondaire).toBe(true);
    expect((await detectSecondary(clues, answer('{', 'application/json'))).secondaire).toBe(true);
    const offline: typeof fetch = async () => {
      throw new TypeError('Failed to fetch');
    };
    expect((await detectSecondary(clues, offline)).secondaire).toBe(true);
  });

  it('never asks the network on the desktop without a join hint', async () => {
    const refuse: typeof fetch = async () => {
      throw new Error('no request expected');
    };
    expect(await detectSecondary({ ...plain, hotePresent: true, marqueur: true }, refuse)).toEqual({
      secondaire: false,
    });
  });
});
