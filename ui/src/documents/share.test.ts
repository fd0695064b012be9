// @vitest-environment happy-dom
import { afterEach, describe, expect, it, vi } from 'vitest';
import { hasHost, invoke, platform } from '../platform/host';
import { appFolderName, openWhatsAppLink, saveFileThroughHost, whatsAppUrl } from './share';

function installBridge(impl: (name: string, args: Record<string, unknown>) => Promise<unknown>) {
  window.__ORVANE_HOTE__ = { invoke: vi.fn(impl), plateforme: 'linux' };
  return window.__ORVANE_HOTE__.invoke as ReturnType<typeof vi.fn>;
}

afterEach(() => {
  delete window.__ORVANE_HOTE__;
  vi.restoreAllMocks();
});

describe('host bridge', () => {
  it('reports the web platform and refuses calls without a bridge', async () => {
    expect(hasHost()).toBe(false);
    expect(platform()).toBe('web');
    expect(await invoke('enregistrer_fichier_local')).toEqual({
      ok: false,
      message: 'Hôte de bureau absent.',
    });
  });

  it('passes rejections through as their text', async () => {
    installBridge(async () => {
      throw new Error('Commande inconnue : x');
    });
    expect(platform()).toBe('linux');
    expect(await invoke('x')).toEqual({ ok: false, message: 'Commande inconnue : x' });
  });
});

describe('files and links', () => {
  it.each([
    ['ORVANE Sanctora', 'ORVANE Sanctora'],
    ['Église Béthel / Moungali', 'Eglise Bethel  Moungali'],
    ['***', 'ORVANE'],
  ])('names the application folder of %j', (name, folder) => {
    expect(appFolderName(name)).toBe(folder);
  });

  it('saves through the host with the folder, name, bytes and open flag', async () => {
    const call = installBridge(async () => '/home/u/Documents/ORVANE Sanctora/a.csv');
    const answer = await saveFileThroughHost('a.csv', 'text/csv', 'QUJD', true);
    expect(call).toHaveBeenCalledWith('enregistrer_fichier_local', {
      dossierApp: 'ORVANE Sanctora',
      nomFichier: 'a.csv',
      contenuBase64: 'QUJD',
      ouvrirApres: true,
    });
    expect(answer).toEqual({
      ok: true,
      chemin: '/home/u/Documents/ORVANE Sanctora/a.csv',
      message: 'Fichier enregistré dans : /home/u/Documents/ORVANE Sanctora/a.csv',
    });
    installBridge(async () => {
      throw 'Caractère base64 invalide';
    });
    expect(await saveFileThroughHost('a.csv', 'text/csv', '!!', false)).toEqual({
      ok: false,
      message: "Échec d'enregistrement Windows : Caractère base64 invalide",
    });
  });

  it('downloads in the browser without a host', async () => {
    const click = vi.spyOn(HTMLAnchorElement.prototype, 'click').mockImplementation(() => {});
    const answer = await saveFileThroughHost('liste.pdf', 'application/pdf', 'JVBERg==', true);
    expect(click).toHaveBeenCalledOnce();
    expect(answer).toEqual({
      ok: true,
      chemin: 'liste.pdf',
      message: 'Fichier «\u00A0liste.pdf\u00A0» téléchargé.',
    });
  });

  it('builds the click-to-chat link with the digits of the number or the default contact', () => {
    expect(whatsAppUrl('Bonjour & merci', '+242 06 512 34 56')).toBe(
      'https://wa.me/242065123456?text=Bonjour%20%26%20merci',
    );
    expect(whatsAppUrl('x')).toMatch(/^https:\/\/wa\.me\/\d+\?text=x$/);
  });

  it('opens a chat without recipient when asked and no number is given', () => {
    expect(whatsAppUrl('Code : 004217', '', 'sans-destinataire')).toBe(
      'https://wa.me/?text=Code%20%3A%20004217',
    );
    expect(whatsAppUrl('x', '+242 06 512 34 56', 'sans-destinataire')).toBe(
      'https://wa.me/242065123456?text=x',
    );
  });

  it('falls back to a new window when the host cannot open the link', async () => {
    installBridge(async () => {
      throw 'Lien refusé';
    });
    const open = vi.spyOn(window, 'open').mockImplementation(() => null);
    const answer = await openWhatsAppLink('Salut');
    expect(open).toHaveBeenCalledWith(answer.url, '_blank', 'noopener,noreferrer');
    expect(answer.ok).toBe(true);
  });
});
