import { describe, expect, it, vi } from 'vitest';
import {
  backAction,
  leaveTarget,
  pushHistory,
  sameLocation,
  sendCancelable,
  type BackContext,
  type BackEventName,
  type Location,
} from './navigation';

const accueil: Location = { ecran: 'accueil' };
const aide: Location = { ecran: 'aide' };
const m1: Location = { ecran: 'module', moduleId: 'module1' };
const m2: Location = { ecran: 'module', moduleId: 'module2' };

describe('sameLocation', () => {
  it.each([
    [m1, { ecran: 'module', moduleId: 'module1' }, true],
    [m1, m2, false],
    [aide, { ecran: 'aide', moduleId: '' }, true],
    [aide, { ecran: 'aide', sousRubrique: '' }, true],
    [aide, { ecran: 'aide', sousRubrique: 'x' }, false],
    [aide, accueil, false],
  ] as [Location, Location, boolean][])('%o vs %o → %s', (a, b, same) => {
    expect(sameLocation(a, b)).toBe(same);
  });
});

describe('pushHistory', () => {
  it('leaves the history unchanged when going to the current place', () => {
    expect(pushHistory([aide], m1, { ecran: 'module', moduleId: 'module1' })).toEqual([aide]);
  });

  it('keeps the last 40 of 41 distinct navigations', () => {
    let history: Location[] = [];
    let current: Location = accueil;
    for (let i = 0; i < 41; i++) {
      const next: Location = { ecran: 'module', moduleId: `m${i}` };
      history = pushHistory(history, current, next);
      current = next;
    }
    expect(history).toHaveLength(40);
    expect(history[0]).toEqual({ ecran: 'module', moduleId: 'm0' });
    expect(history[39]).toEqual({ ecran: 'module', moduleId: 'm39' });
  });
});

describe('leaveTarget', () => {
  it('goes back to the last location and drops it', () => {
    expect(leaveTarget([accueil, m1], aide)).toEqual({ cible: m1, historique: [accueil] });
  });
  it('drops the sub-section before leaving the screen', () => {
    expect(leaveTarget([], { ecran: 'aide', sousRubrique: 'x' })).toEqual({
      cible: aide,
      historique: [],
    });
  });
  it('goes to the dashboard from another screen with an empty history', () => {
    expect(leaveTarget([], aide)).toEqual({ cible: accueil, historique: [] });
  });
  it('stays on the dashboard with an empty history', () => {
    expect(leaveTarget([], accueil)).toBeNull();
  });
});

describe('backAction', () => {
  const idle: BackContext = {
    apercuOuvert: false,
    sortieEnAttente: false,
    dialogueSauvegardeOuvert: false,
    conflitsEnAttente: false,
    tiroirOuvert: false,
    historique: [],
    courant: aide,
  };

  function run(ctx: Partial<BackContext>, taken: BackEventName[] = []) {
    const sent: BackEventName[] = [];
    const outcome = backAction({ ...idle, ...ctx }, (name) => {
      sent.push(name);
      return taken.includes(name);
    });
    return { outcome: outcome.etape, sent };
  }

  const viewer: BackEventName = 'orvane-back-viewer';
  const cal: BackEventName = 'orvane-back-cal';
  const mod: BackEventName = 'orvane-back-module';
  it.each([
    [{ apercuOuvert: true, tiroirOuvert: true }, [viewer, cal, mod], 'fermer-apercu', []],
    [{ tiroirOuvert: true }, [viewer, cal], 'visionneuse', [viewer]],
    // Only the calendar is open: the viewer does not take its event.
    [{ tiroirOuvert: true, sortieEnAttente: true }, [cal], 'calendrier', [viewer, cal]],
    [{ sortieEnAttente: true, tiroirOuvert: true }, [], 'abandonner-sortie', [viewer, cal]],
    [
      { dialogueSauvegardeOuvert: true, conflitsEnAttente: true },
      [],
      'fermer-sauvegarde',
      [viewer, cal],
    ],
    [{ conflitsEnAttente: true, tiroirOuvert: true }, [], 'reporter-conflits', [viewer, cal]],
    [{ tiroirOuvert: true }, [mod], 'fermer-tiroirs', [viewer, cal]],
    [{ courant: m1 }, [mod], 'module', [viewer, cal, mod]],
    [{ courant: m1 }, [], 'aller', [viewer, cal, mod]],
    [{ courant: accueil }, [], 'rien', [viewer, cal, mod]],
  ] as [Partial<BackContext>, BackEventName[], string, BackEventName[]][])(
    '%o with %o taken → %s',
    (ctx, taken, expected, sent) => {
      const result = run(ctx, taken);
      expect(result.outcome).toBe(expected);
      expect(result.sent).toEqual(sent);
    },
  );
});

describe('sendCancelable', () => {
  it('reports whether a listener took the event', () => {
    const target = new EventTarget();
    expect(sendCancelable('orvane-back-module', target)).toBe(false);
    const take = vi.fn((e: Event) => e.preventDefault());
    target.addEventListener('orvane-back-module', take);
    expect(sendCancelable('orvane-back-module', target)).toBe(true);
    expect(take).toHaveBeenCalledOnce();
  });
});
